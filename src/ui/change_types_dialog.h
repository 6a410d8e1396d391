// The "Change file type" dialog: edits one category's extension list.
#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvella {

class ChangeTypesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ChangeTypesDialog(QWidget* parent = nullptr);

  // Shows the list of the category captioned `category` for editing; the
  // edited text when OK closed the dialog, nothing when Cancel or the close
  // box did.
  std::optional<QString> editList(const QString& category, const QString& list);

  // Set by OK; cleared each time the dialog shows.
  bool okPressed() const { return m_okPressed; }

  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void onOkClicked();

  bool m_okPressed = false;
  QLabel* m_categoryLabel = nullptr;
  QLineEdit* m_listEdit = nullptr;
  QPushButton* m_okButton = nullptr;
  QPushButton* m_cancelButton = nullptr;
};

}  // namespace orvella
