// A stand-in for the desktop's modal questions: records every box and
// answers from a script (Ok / the default answer when the script is empty).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace orvella::test {

struct ShownBox {
  std::string text;
  std::string caption;
  MsgButtons buttons;
  MsgIcon icon;
  MsgResult defaultButton;
};

class ScriptedDesktop : public Desktop {
 public:
  std::deque<MsgResult> answers;        // next answers to message boxes
  MsgResult fallback = MsgResult::Yes;  // when `answers` is empty (Ok for OK-only boxes)
  std::vector<ShownBox> boxes;
  std::deque<std::string> folders;  // next folder picker results ("" = cancel)
  std::deque<std::vector<std::string>> fileLists;
  std::deque<std::string> files;  // openFile / saveFile results
  std::vector<std::string> openedFolders, openedUrls;
  std::deque<std::optional<std::string>> typed;  // next askText answers (nullopt = cancel)
  std::vector<std::string> asked;                // the texts askText showed
  // Called as each box shows, before it is answered: what the window shows behind it.
  std::function<void(const ShownBox&)> whileShown;

  MsgResult messageBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
                       MsgResult defaultButton) override {
    boxes.push_back({text, caption, buttons, icon, defaultButton});
    if (whileShown) whileShown(boxes.back());
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (answers.empty()) return fallback;
    const MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  std::string browseForFolder(const std::string&) override { return take(folders); }
  std::vector<std::string> openFiles(const std::string&, const std::string&) override {
    if (fileLists.empty()) return {};
    auto r = fileLists.front();
    fileLists.pop_front();
    return r;
  }
  std::string openFile(const std::string&, const std::string&) override { return take(files); }
  std::string saveFile(const std::string&, const std::string&, const std::string&) override {
    return take(files);
  }
  std::optional<std::string> askText(const std::string& text, const std::string&,
                                     const std::string&) override {
    asked.push_back(text);
    if (typed.empty()) return std::nullopt;
    std::optional<std::string> r = typed.front();
    typed.pop_front();
    return r;
  }
  bool opens = true;  // whether a file manager and a browser answer
  bool openFolder(const std::string& path) override {
    openedFolders.push_back(path);
    return opens;
  }
  bool openUrl(const std::string& address) override {
    openedUrls.push_back(address);
    return opens;
  }

  std::string lastText() const { return boxes.empty() ? std::string() : boxes.back().text; }

 private:
  static std::string take(std::deque<std::string>& q) {
    if (q.empty()) return {};
    std::string r = q.front();
    q.pop_front();
    return r;
  }
};

// Whether text is pattern with its one "#" standing for a count written
// with digits and group separators ("1", "10,113").
inline bool fitsCountPattern(std::string_view text, std::string_view pattern) {
  const size_t hash = pattern.find('#');
  if (hash == std::string_view::npos) return text == pattern;
  const std::string_view head = pattern.substr(0, hash), tail = pattern.substr(hash + 1);
  if (text.size() <= head.size() + tail.size() || !text.starts_with(head) || !text.ends_with(tail))
    return false;
  const std::string_view count = text.substr(head.size(), text.size() - head.size() - tail.size());
  if (count.front() < '0' || count.front() > '9') return false;
  return count.find_first_not_of("0123456789,") == std::string_view::npos;
}

// The closing message of an Undo that put every item back: "Undo done."
// and the count, nothing more.
inline bool undoneCleanly(const std::string& text) {
  return fitsCountPattern(text, "Undo done. # items were put back.") ||
         fitsCountPattern(text, "Undo done. # item was put back.");
}

}  // namespace orvella::test
