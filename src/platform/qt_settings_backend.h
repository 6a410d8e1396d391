// Settings kept in the user's configuration (~/.config/Quenbrook/orvella.conf).
#pragma once

#include <QSettings>
#include <memory>
#include <string>

#include "platform/settings_backend.h"

namespace orvella {

class QtSettingsBackend : public SettingsBackend {
 public:
  QtSettingsBackend();
  // An INI file of its own at `filePath` (for tests).
  explicit QtSettingsBackend(const std::string& filePath);

  bool valueExists(const std::string& name) override;
  std::string readString(const std::string& name) override;
  void writeString(const std::string& name, const std::string& value) override;
  void deleteValue(const std::string& name) override;
  void sync() override;
  void createKey() override;
  std::string folder() override;

 private:
  std::unique_ptr<QSettings> m_settings;
};

}  // namespace orvella
