// String values under the program's settings key.
#pragma once

#include <string>

namespace orvella {

class SettingsBackend {
 public:
  virtual ~SettingsBackend() = default;
  virtual bool valueExists(const std::string& name) = 0;
  virtual std::string readString(const std::string& name) = 0;
  virtual void writeString(const std::string& name, const std::string& value) = 0;
  virtual void deleteValue(const std::string& name) = 0;
  // Pushes pending writes to disk at once.
  virtual void sync() = 0;
  // Creates the key, empty, when it does not exist yet.
  virtual void createKey() {}
  // The absolute folder that holds the settings file; the saved profiles
  // live in its folder "profiles".
  virtual std::string folder() = 0;
};

}  // namespace orvella
