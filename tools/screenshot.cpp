// Takes the README's pictures of the main window: a folder of photos listed
// as the source, a result location typed in, and the preview by the date
// each photo was taken shown. It drives the real window, so it needs a real
// display:
//
//   xvfb-run -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb orvella_screenshot out.png [POINTS [LANGUAGE]]
//
// POINTS sets the desktop's font size first, to show the window at a larger
// font (0 keeps the desktop's); LANGUAGE ("de", "fr") the window's language.
//
// Settings and data live in a temporary folder for the one run.
#include <sys/time.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/run_state.h"
#include "platform/desktop.h"
#include "platform/qt_settings_backend.h"
#include "support/taken_time_files.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/mode_tree.h"

namespace {

// Answers the window without a dialog: the folder picker gives the sample
// folder, and no question is expected.
class QuietDesktop : public orvella::Desktop {
 public:
  explicit QuietDesktop(std::string folder) : m_folder(std::move(folder)) {}
  orvella::MsgResult messageBox(const std::string& text, const std::string&, orvella::MsgButtons,
                                orvella::MsgIcon, orvella::MsgResult) override {
    std::fprintf(stderr, "unexpected question: %s\n", text.c_str());
    return orvella::MsgResult::No;
  }
  std::string browseForFolder(const std::string&) override { return m_folder; }
  std::vector<std::string> openFiles(const std::string&, const std::string&) override { return {}; }
  std::string openFile(const std::string&, const std::string&) override { return {}; }
  std::string saveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  bool openFolder(const std::string&) override { return true; }
  bool openUrl(const std::string&) override { return true; }

 private:
  std::string m_folder;
};

// A photo taken on the given day and hour, copied to the card a day later.
void writePhoto(const QString& folder, const char* name, int y, int m, int d, int hour) {
  const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
  char taken[32];
  std::snprintf(taken, sizeof taken, "%04d:%02d:%02d %02d:15:00", y, m, d, hour);
  orvella::test::writeJpeg(path.toStdString(), {{"Exif.Photo.DateTimeOriginal", taken}});
  const qint64 secs = QDateTime(QDate(y, m, d).addDays(1), QTime(hour, 15)).toSecsSinceEpoch();
  const struct timeval times[2] = {{static_cast<time_t>(secs), 0}, {static_cast<time_t>(secs), 0}};
  ::utimes(QFile::encodeName(path).constData(), times);
}

void settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s OUT.png [POINTS [LANGUAGE]]\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const int points = argc >= 3 ? std::atoi(argv[2]) : 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvella"));
  QApplication::setOrganizationName(QStringLiteral("Quenbrook"));
  if (!orvella::useLanguage(argc == 4 ? QLocale(QString::fromLatin1(argv[3]))
                                      : QLocale(QLocale::English, QLocale::UnitedStates))) {
    std::fprintf(stderr, "no translation for %s\n", argv[3]);
    return 1;
  }
  if (points > 0) {
    QFont font = QApplication::font();
    font.setPointSize(points);
    QApplication::setFont(font);
  }

  QTemporaryDir home;
  if (!home.isValid()) return 1;
  const QString photos = home.path() + QStringLiteral("/Holiday photos");
  QDir().mkpath(photos);
  writePhoto(photos, "IMG_0412.jpg", 2023, 7, 14, 9);
  writePhoto(photos, "IMG_0413.jpg", 2023, 7, 14, 11);
  writePhoto(photos, "IMG_0420.jpg", 2023, 7, 15, 18);
  writePhoto(photos, "IMG_0457.jpg", 2023, 8, 2, 10);
  writePhoto(photos, "IMG_0511.jpg", 2024, 1, 6, 16);
  writePhoto(photos, "IMG_0512.jpg", 2024, 1, 6, 17);

  orvella::RunState state;
  QuietDesktop desktop(photos.toStdString());
  orvella::QtSettingsBackend settings((home.path() + QStringLiteral("/orvella.conf")).toStdString());
  orvella::MainWindow window(state, desktop, settings,
                             (home.path() + QStringLiteral("/share/")).toStdString());
  window.show();
  window.startUp();  // the start-up sequence now rather than after 300 ms

  const auto click = [&window](const char* button) {
    window.findChild<QToolButton*>(QString::fromLatin1(button))->click();
  };
  if (auto* conditions = window.findChild<orvella::ModeTree*>(QStringLiteral("TreeView1"))) {
    conditions->selectDateNode();
  }
  if (auto* timeKind = window.findChild<QComboBox*>(QStringLiteral("ComboBox3"))) {
    timeKind->setCurrentIndex(3);  // "Date Taken"
  }
  click("SpeedButton4");  // "Folder": the picker answers with the photos
  if (auto* location = window.findChild<QComboBox*>(QStringLiteral("ComboBox4"))) {
    location->setEditText(home.path() + QStringLiteral("/Sorted photos"));
  }
  click("SpeedButton12");  // "Preview"
  if (auto* preview = window.findChild<QTreeView*>(QStringLiteral("TreeView2"))) preview->expandAll();

  QElapsedTimer waited;
  waited.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
    settle(20);
  settle(300);

  if (!window.grab().save(out, "PNG")) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
