/*
 * Keeps string settings in one QSettings object, opened on the user's native configuration or on
 * an INI file given by path. Names are decoded as UTF-8, while values and paths take the file name
 * conversions in both directions. Changes stay in QSettings until it writes them out, which sync()
 * forces.
 */
#include "platform/qt_settings_backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/qt_text.h"

namespace orvella {

namespace {

QString key(const std::string& name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

QtSettingsBackend::QtSettingsBackend()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Quenbrook"), QStringLiteral("orvella"))) {}

QtSettingsBackend::QtSettingsBackend(const std::string& filePath)
    : m_settings(std::make_unique<QSettings>(toQString(filePath), QSettings::IniFormat)) {}

bool QtSettingsBackend::valueExists(const std::string& name) { return m_settings->contains(key(name)); }

// A missing name reads as an empty string, like a stored empty value; valueExists() tells them
// apart.
std::string QtSettingsBackend::readString(const std::string& name) {
  return fromQString(m_settings->value(key(name)).toString());
}

void QtSettingsBackend::writeString(const std::string& name, const std::string& value) {
  m_settings->setValue(key(name), toQString(value));
}

void QtSettingsBackend::deleteValue(const std::string& name) { m_settings->remove(key(name)); }

void QtSettingsBackend::sync() { m_settings->sync(); }

void QtSettingsBackend::createKey() {
  // QSettings writes its file only once a value changes; on a fresh account
  // the key is made here, empty. Whatever is at the place already stays.
  const QFileInfo file(m_settings->fileName());
  // exists() is false for a dangling link, so links are tested separately.
  if (file.exists() || file.isSymLink()) return;
  QDir().mkpath(file.absolutePath());
  // NewOnly makes the open fail if the file has appeared since the check.
  QFile(file.filePath()).open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

std::string QtSettingsBackend::folder() {
  return fromQString(QFileInfo(m_settings->fileName()).absolutePath());
}

}  // namespace orvella
