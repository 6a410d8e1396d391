// Building blocks the window's regions share: controls made with their
// name, caption and hint in one call, caption fonts and colours that follow
// the desktop's font, and regions that keep their design size unless their
// content needs more.
#pragma once

#include <QColor>
#include <QFrame>
#include <QSize>
#include <QString>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvella {

inline QString latin(const char* text) { return QString::fromLatin1(text); }

inline const QColor kPurple{128, 0, 128};
inline const QColor kBlue{0, 0, 255};

// Captions and hints come in the person's language: callers pass tr() texts.
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint = QString(), bool checked = false);
QRadioButton* makeRadioButton(QWidget* parent, const char* name, const QString& caption, bool checked);
// Shows its text as it stands: a caption or a status is never markup.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption);
// `compact`: as wide as its caption needs, not the style's wider dialog
// button, for buttons beside other controls in a narrow panel.
QPushButton* makePushButton(QWidget* parent, const char* name, const QString& caption, bool compact = false);
// An edit named after the label beside it, which assistive technology reads.
QLineEdit* makeLineEdit(QWidget* parent, const char* name, QLabel* label);

// The titles of the window's own message boxes, in the person's language.
std::string informationTitle();
std::string confirmationTitle();
std::string errorTitle();

// The caption's font is the desktop's, bold when asked, and as large as the
// design asks (`designPixels`) or `percent` of the desktop's size when that
// is larger: never smaller than the desktop's own font. Kept so when the
// desktop's font changes.
void keepCaptionFont(QWidget* widget, int designPixels, bool bold, int percent = 100);
// Colours an enabled caption; a disabled one keeps the style's disabled look.
void setCaptionColour(QWidget* widget, const QColor& colour);
// The tooltip holds what the person typed or stored: shown as it stands.
void showToolTipAsPlainText(QWidget* widget);

// A region of the window with a design size: it keeps it in the dimensions
// given (0: the content decides) unless its content needs more, so larger
// desktop fonts widen or heighten it instead of clipping its captions.
class Region : public QFrame {
 public:
  Region(QWidget* parent, const char* name, QSize designSize);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  QSize m_designSize;
};

}  // namespace orvella
