// Desktop services the commands need: message boxes, the folder picker,
// opening a folder or a web address. The window supplies the Qt backend;
// tests supply a scripted one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/translate.h"

namespace orvella {

enum class MsgButtons { Ok, YesNo, YesNoCancel, AbortRetryIgnore };
enum class MsgIcon { Information, Question, Warning, Error };
enum class MsgResult { Ok, Yes, No, Abort, Retry, Ignore, Cancel };

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Application-modal box without a parent. `defaultButton` is one of the
  // buttons of `buttons`, or Cancel for the toolkit's own choice.
  virtual MsgResult messageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                               MsgIcon icon, MsgResult defaultButton = MsgResult::Cancel) = 0;
  // The chosen folder, or empty when cancelled.
  virtual std::string browseForFolder(const std::string& title) = 0;
  // File dialogs. `filter` is in the toolkit's form, e.g. "All Files (*)".
  // Empty (or an empty list) when cancelled.
  virtual std::vector<std::string> openFiles(const std::string& title, const std::string& filter) = 0;
  virtual std::string openFile(const std::string& title, const std::string& filter) = 0;
  // Asks before replacing an existing file; `defaultSuffix` is added when the name has none.
  virtual std::string saveFile(const std::string& title, const std::string& filter,
                               const std::string& defaultSuffix) = 0;
  // One line of text asked for in a small dialog that starts with
  // `initial`; nothing when cancelled. A desktop that cannot ask answers
  // as if cancelled.
  virtual std::optional<std::string> askText(const std::string& /*text*/, const std::string& /*caption*/,
                                             const std::string& /*initial*/) {
    return std::nullopt;
  }
  // Never through a command line built from text. False when nothing on
  // this desktop could be asked to open it (no file manager or browser).
  virtual bool openFolder(const std::string& path) = 0;
  virtual bool openUrl(const std::string& address) = 0;
};

// Said when openFolder() finds nothing to open the folder with.
inline std::string noFileManagerText(const std::string& path) {
  return text::arg(text::translate("Commands", "There is no file manager here to open the folder:\n%1"),
                   {path});
}

}  // namespace orvella
