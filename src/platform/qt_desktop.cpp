/*
 * Shows Qt dialogs for messages, file and folder choices and a line of text, and hands folders and
 * addresses to the desktop to open. Text passes through toQString on its way to Qt and fromQString
 * on its way back; the message box also maps its buttons, icon and answer between the program's
 * enums and Qt's. Each dialog holds its caller until the person answers, and a cancelled file or
 * folder dialog gives an empty result.
 */
#include "platform/qt_desktop.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

#include "platform/qt_text.h"

namespace orvella {

namespace {

QMessageBox::StandardButton toQt(MsgResult r) {
  switch (r) {
    case MsgResult::Ok:
      return QMessageBox::Ok;
    case MsgResult::Yes:
      return QMessageBox::Yes;
    case MsgResult::No:
      return QMessageBox::No;
    case MsgResult::Abort:
      return QMessageBox::Abort;
    case MsgResult::Retry:
      return QMessageBox::Retry;
    case MsgResult::Ignore:
      return QMessageBox::Ignore;
    case MsgResult::Cancel:
      break;
  }
  return QMessageBox::NoButton;
}

// Takes an int because exec returns one. Escape counts as the button Qt picks for it, so a Yes/No
// box answers No and a box with only Ok answers Ok. Any number not listed becomes Cancel.
MsgResult fromQt(int button) {
  switch (button) {
    case QMessageBox::Ok:
      return MsgResult::Ok;
    case QMessageBox::Yes:
      return MsgResult::Yes;
    case QMessageBox::No:
      return MsgResult::No;
    case QMessageBox::Abort:
      return MsgResult::Abort;
    case QMessageBox::Retry:
      return MsgResult::Retry;
    case QMessageBox::Ignore:
      return MsgResult::Ignore;
    default:
      return MsgResult::Cancel;
  }
}

// Whatever matches no other case gets Ok, so the box has a button to close it with.
QMessageBox::StandardButtons toQt(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok:
      break;
    case MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon toQt(MsgIcon i) {
  switch (i) {
    case MsgIcon::Information:
      break;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::Information;
}

}  // namespace

MsgResult QtDesktop::messageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                                MsgIcon icon, MsgResult defaultButton) {
  QMessageBox box(toQt(icon), toQString(caption), toQString(text), toQt(buttons), nullptr);
  // Messages quote paths and names as they are: "<u>" in one is no markup.
  box.setTextFormat(Qt::PlainText);
  // The box has no parent window to block, so application modality is what keeps input from the
  // program's other windows meanwhile.
  box.setWindowModality(Qt::ApplicationModal);
  if (const QMessageBox::StandardButton def = toQt(defaultButton); def != QMessageBox::NoButton)
    box.setDefaultButton(def);
  return fromQt(box.exec());
}

std::string QtDesktop::browseForFolder(const std::string& title) {
  return fromQString(QFileDialog::getExistingDirectory(nullptr, toQString(title)));
}

// The filter is in Qt's form, with ";;" between entries, as in "Text (*.txt);;All (*)". Cancelling
// gives an empty list.
std::vector<std::string> QtDesktop::openFiles(const std::string& title, const std::string& filter) {
  std::vector<std::string> paths;
  const QStringList chosen =
      QFileDialog::getOpenFileNames(nullptr, toQString(title), QString(), toQString(filter));
  paths.reserve(static_cast<std::size_t>(chosen.size()));
  for (const QString& path : chosen) paths.push_back(fromQString(path));
  return paths;
}

std::string QtDesktop::openFile(const std::string& title, const std::string& filter) {
  return fromQString(QFileDialog::getOpenFileName(nullptr, toQString(title), QString(), toQString(filter)));
}

std::string QtDesktop::saveFile(const std::string& title, const std::string& filter,
                                const std::string& defaultSuffix) {
  // An own dialog, since the static one cannot add a default suffix.
  QFileDialog dialog(nullptr, toQString(title), QString(), toQString(filter));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Lets the person type a name that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  // Added only to a name without a suffix: with "txt", "list" becomes "list.txt" while "list.csv"
  // stays.
  dialog.setDefaultSuffix(toQString(defaultSuffix));  // the dialog asks before replacing a file
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  // first() must not be called on an empty list.
  return chosen.isEmpty() ? std::string() : fromQString(chosen.first());
}

std::optional<std::string> QtDesktop::askText(const std::string& text, const std::string& caption,
                                              const std::string& initial) {
  QInputDialog dialog(nullptr);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(toQString(caption));
  dialog.setLabelText(toQString(text));
  dialog.setTextEchoMode(QLineEdit::Normal);
  dialog.setTextValue(toQString(initial));
  // Keeps cancelling apart from accepting an empty field, which returns an empty string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return fromQString(dialog.textValue());
}

bool QtDesktop::openFolder(const std::string& path) {
  // fromLocalFile takes the path literally; parsed as an address, "/a#b" would end at the "#". The
  // result tells whether the desktop took the request, not whether a window appeared.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(toQString(path)));
}

bool QtDesktop::openUrl(const std::string& address) {
  const QString text = toQString(address);
  // A local path is a file address, not something to parse as a web one.
  if (!text.isEmpty() && QFileInfo::exists(text)) return QDesktopServices::openUrl(QUrl::fromLocalFile(text));
  // Tolerant parsing mends small slips, such as a lone "%", which is read as "%25".
  return QDesktopServices::openUrl(QUrl(text, QUrl::TolerantMode));
}

std::string appDataHome() {
  // The generic location has no program name in it, and the closing slash lets a caller append one
  // directly.
  return fromQString(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "/";
}

}  // namespace orvella
