// The Qt backend of the desktop services.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop.h"

namespace orvella {

// Declares the desktop services that Qt carries out, as overrides a caller reaches through
// Desktop, and a free function for the data folder. The signatures keep to standard strings and
// the types of Desktop, so including this needs no Qt header.
class QtDesktop : public Desktop {
 public:
  // Default arguments follow the static type: this Cancel applies to calls made through QtDesktop,
  // not through a Desktop reference.
  MsgResult messageBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
                       MsgResult defaultButton = MsgResult::Cancel) override;
  std::string browseForFolder(const std::string& title) override;
  std::vector<std::string> openFiles(const std::string& title, const std::string& filter) override;
  std::string openFile(const std::string& title, const std::string& filter) override;
  std::string saveFile(const std::string& title, const std::string& filter,
                       const std::string& defaultSuffix) override;
  std::optional<std::string> askText(const std::string& text, const std::string& caption,
                                     const std::string& initial) override;
  bool openFolder(const std::string& path) override;
  bool openUrl(const std::string& address) override;
};

// The user's data folder (e.g. ~/.local/share/), with a final "/".
std::string appDataHome();

}  // namespace orvella
