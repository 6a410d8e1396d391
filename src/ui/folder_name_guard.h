// Folder names typed by the person ("Other:" names, the number condition's
// subfolder name). A name with a character that file names may not hold on
// Windows, or with a control character, is refused with a message and the
// field goes back to the last text it accepted.
#pragma once

#include <QObject>
#include <QString>

#include "platform/desktop.h"

class QLineEdit;

namespace orvella {

class FolderNameGuard : public QObject {
  Q_OBJECT

 public:
  FolderNameGuard(QLineEdit* field, Desktop& desktop);

  // True when `text` may be a folder name; otherwise tells the person why.
  static bool checkFileNameChars(const QString& text, Desktop& desktop);

 private:
  void onTextChanged();

  QLineEdit* m_field;
  Desktop& m_desktop;
  QString m_lastAccepted;
};

}  // namespace orvella
