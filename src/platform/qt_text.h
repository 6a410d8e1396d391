// Native byte paths and text to and from Qt strings.
#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace orvella {

inline QString toQString(const std::string& bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

inline std::string fromQString(const QString& s) {
  const QByteArray bytes = QFile::encodeName(s);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace orvella
