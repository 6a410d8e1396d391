// The Qt backend of the desktop services.
#pragma once

#include <string>

#include "platform/desktop.h"

namespace orvella {

class QtDesktop : public Desktop {
 public:
  MsgResult messageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                       MsgIcon icon, MsgResult defaultButton = MsgResult::Cancel) override;
  std::string browseForFolder(const std::string& title) override;
  void openFolder(const std::string& path) override;
  void openUrl(const std::string& address) override;
};

// The user's data folder (e.g. ~/.local/share/), with a final "/".
std::string appDataHome();

}  // namespace orvella
