#include "ui/window_engine_host.h"

#include <time.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "platform/qt_text.h"
#include "platform/translate.h"
#include "ui/controls.h"
#include "ui/preview_pane.h"
#include "ui/status_bar.h"

namespace orvella {

WindowEngineHost::WindowEngineHost(StatusBar& statusBar, PreviewPane& preview, Desktop& desktop)
    : m_statusBar(statusBar), m_preview(preview), m_desktop(desktop) {}

void WindowEngineHost::setStatus(int panel, std::string_view head, std::string_view tail) {
  // Called per item: only remembered here, shown at the next checkpoint.
  if (panel < 0 || panel > 1) return;
  const auto i = static_cast<std::size_t>(panel);
  m_pendingStatus[i].assign(head);
  m_pendingStatus[i].append(tail);
  m_statusPending[i] = true;
  if (i == 1) m_countsPending = false;
}

void WindowEngineHost::setCounts(std::int64_t items, std::string_view label, std::int64_t categories) {
  // Called per item: the numbers are kept, the text is made when shown.
  m_pendingItems = items;
  m_pendingCategories = categories;
  m_pendingCountsLabel.assign(label);
  m_countsPending = true;
  m_statusPending[1] = true;
}

void WindowEngineHost::showNow(int panel, const std::string& text) {
  if (panel < 0 || panel > 1) return;
  m_statusPending[static_cast<std::size_t>(panel)] = false;
  m_statusBar.setText(panel, toQString(text));
}

void WindowEngineHost::beginProgress(std::int64_t total) {
  m_progressOn = true;
  m_progressTotal = total;
  m_progressStart = std::chrono::steady_clock::now();
}

void WindowEngineHost::endProgress() {
  m_progressOn = false;
  m_statusBar.hideProgress();
}

namespace {

QString groupedText(std::int64_t n) { return QString::fromStdString(text::grouped(n)); }

// "about 40 s left", "about 3 min left", "about 2 h left".
QString timeLeftText(double seconds) {
  if (seconds < 59.5) {
    //: Progress in the status bar: the seconds a pass has left
    return QCoreApplication::translate("orvella::WindowEngineHost", "about %1 s left")
        .arg(groupedText(std::max<std::int64_t>(1, std::llround(seconds))));
  }
  if (seconds < 89.5 * 60) {
    //: Progress in the status bar: the minutes a pass has left
    return QCoreApplication::translate("orvella::WindowEngineHost", "about %1 min left")
        .arg(groupedText(std::llround(seconds / 60)));
  }
  //: Progress in the status bar: the hours a pass has left
  return QCoreApplication::translate("orvella::WindowEngineHost", "about %1 h left")
      .arg(groupedText(std::llround(seconds / 3600)));
}

}  // namespace

void WindowEngineHost::showProgress() {
  using std::chrono::duration;
  const double elapsed = duration<double>(std::chrono::steady_clock::now() - m_progressStart).count();
  const std::int64_t done = m_pendingItems;
  // A rate is told once it rests on two seconds or more, and on some items.
  const bool steady = elapsed >= 2.0 && done >= 20;
  if (m_progressTotal < 0) {
    QString line;
    if (steady) {
      //: Progress in the status bar while the number of items is not known yet: items so far, and how many a
      //: second
      line = QCoreApplication::translate("orvella::WindowEngineHost", "%1 items, %2 a second")
                 .arg(groupedText(done), groupedText(std::llround(done / elapsed)));
    } else if (done == 1) {
      line = QCoreApplication::translate("orvella::WindowEngineHost", "%1 item").arg(groupedText(done));
    } else {
      line = QCoreApplication::translate("orvella::WindowEngineHost", "%1 items").arg(groupedText(done));
    }
    m_statusBar.showProgress(-1, line);
    return;
  }
  const std::int64_t total = std::max(m_progressTotal, done);
  QString line;
  if (steady && done < total) {
    //: Progress in the status bar: items done of all, and the time left ("about 3 min left")
    line = QCoreApplication::translate("orvella::WindowEngineHost", "%1 of %2, %3")
               .arg(groupedText(done), groupedText(total),
                    timeLeftText(static_cast<double>(total - done) * elapsed / done));
  } else {
    //: Progress in the status bar: items done of all
    line = QCoreApplication::translate("orvella::WindowEngineHost", "%1 of %2")
               .arg(groupedText(done), groupedText(total));
  }
  const int permille = total > 0 ? static_cast<int>(done * 1000 / total) : 1000;
  m_statusBar.showProgress(permille, line);
}

void WindowEngineHost::applyPendingStatus() {
  if (m_statusPending[1] && m_countsPending) {
    m_countsPending = false;
    //: The status bar's counts: files so far, then the engine's label and its count ("Folders: 3")
    m_pendingStatus[1] = text::arg(
        QCoreApplication::translate("orvella::WindowEngineHost", "Files: %1, %2%3").toStdString(),
        {std::to_string(m_pendingItems), m_pendingCountsLabel, std::to_string(m_pendingCategories)});
    if (m_progressOn) showProgress();
  }
  for (std::size_t i = 0; i < m_pendingStatus.size(); ++i) {
    if (!m_statusPending[i]) continue;
    m_statusPending[i] = false;
    m_statusBar.setText(static_cast<int>(i), toQString(m_pendingStatus[i]));
  }
}

void WindowEngineHost::flush() {
  applyPendingStatus();
  m_preview.refresh();
}

bool WindowEngineHost::checkpoint() {
  // Called for every item and between the chunks of a copy. The coarse
  // clock ticks every few milliseconds: plenty for a 16 ms rhythm.
  const auto now = [] {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    using std::chrono::nanoseconds, std::chrono::seconds;
    return std::chrono::steady_clock::time_point(seconds(ts.tv_sec) + nanoseconds(ts.tv_nsec));
  };
  if (++m_callsSinceLook < m_callsPerLook) return false;
  m_callsSinceLook = 0;
  const auto looked = now();
  // Calls that came within one tick of the coarse clock let the next look
  // wait for twice as many (at most 64); a tick or more between looks and
  // every call looks again. So a look is never more than a tick or two late.
  if (looked == m_lastLook) {
    m_callsPerLook = m_callsPerLook < 64 ? m_callsPerLook * 2 : 64;
  } else {
    m_callsPerLook = 1;
  }
  m_lastLook = looked;
  if (looked - m_lastEvents < std::chrono::milliseconds(16)) return false;
  flush();
  QCoreApplication::processEvents();
  m_lastEvents = now();
  return true;
}

bool WindowEngineHost::askContinueAfterFolderError(const std::string& text) {
  return m_desktop.messageBox(text, errorTitle(), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}

}  // namespace orvella
