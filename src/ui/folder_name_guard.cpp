#include "ui/folder_name_guard.h"

#include <QLineEdit>
#include <algorithm>
#include <cstring>
#include <string>

#include "ui/controls.h"

namespace orvella {

FolderNameGuard::FolderNameGuard(QLineEdit* field, Desktop& desktop)
    : QObject(field), m_field(field), m_desktop(desktop) {
  connect(field, &QLineEdit::textChanged, this, &FolderNameGuard::onTextChanged);
}

bool FolderNameGuard::checkFileNameChars(const QString& text, Desktop& desktop) {
  static constexpr char kForbidden[] = {'\\', '/', ':', '*', '?', '"', '<', '>', '|'};
  // Control characters arrive pasted or from the settings file; the field
  // shows them as blanks, so a line break or a tab would go unseen into a
  // folder name.
  const auto refused = [](QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F) return true;
    return u < 0x80 && std::memchr(kForbidden, u, sizeof kForbidden) != nullptr;
  };
  if (std::none_of(text.begin(), text.end(), refused)) return true;
  QString characters;
  for (const char f : kForbidden) {
    characters += QLatin1Char(' ');
    characters += QLatin1Char(f);
  }
  //: %1 lists the nine characters, each after a blank
  const QString message = tr("You should remove one of following nine characters from input text, because "
                             "they are prohibited in Windows filenames: %1")
                              .arg(characters);
  desktop.messageBox(message.toStdString(), informationTitle(), MsgButtons::Ok, MsgIcon::Information);
  return false;
}

void FolderNameGuard::onTextChanged() {
  const QString text = m_field->text();
  if (checkFileNameChars(text, m_desktop)) {
    m_lastAccepted = text;
    return;
  }
  // Setting the text runs this handler again; the restored text passes.
  m_field->setText(text.size() < 2 ? QString() : m_lastAccepted);
  if (m_field->isVisible()) m_field->setFocus();
  m_field->setCursorPosition(static_cast<int>(m_field->text().size()));
}

}  // namespace orvella
