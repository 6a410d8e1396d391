/*
 * Switches the program's texts and number format to one locale. useLanguage() drops the
 * translators in use, sets the default locale and digit group separator, then loads the program's
 * catalogue and Qt's. Two function-local statics own the loaded translators, and fromCatalogue()
 * reads the first of them.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <climits>
#include <memory>

#include "platform/number_text.h"
#include "platform/translate.h"

namespace orvella {

namespace {

std::unique_ptr<QTranslator>& ownTexts() {
  static std::unique_ptr<QTranslator> t;
  return t;
}
std::unique_ptr<QTranslator>& qtTexts() {
  static std::unique_ptr<QTranslator> t;
  return t;
}

// The engine's and the commands' texts, from the same catalogue as the window's.
std::string fromCatalogue(const char* context, const char* source, const char* disambiguation, std::int64_t n) {
  const QTranslator* t = ownTexts().get();
  if (!t) return {};
  // QTranslator takes an int: 3,000,000,000 is passed as INT_MAX instead of wrapping, and any
  // negative count as -1, which means no count.
  const int count = n < 0 ? -1 : n > INT_MAX ? INT_MAX : static_cast<int>(n);
  return t->translate(context, source, disambiguation, count).toStdString();
}

void drop(std::unique_ptr<QTranslator>& t) {
  if (!t) return;
  QCoreApplication::removeTranslator(t.get());
  t.reset();
}

std::unique_ptr<QTranslator> loaded(const QLocale& locale, const QString& name, const QString& folder) {
  auto t = std::make_unique<QTranslator>();
  if (!t->load(locale, name, QStringLiteral("_"), folder)) return nullptr;
  QCoreApplication::installTranslator(t.get());
  return t;
}

}  // namespace

bool useLanguage(const QLocale& locale) {
  // Unhooked before the catalogue that fromCatalogue() reads is dropped.
  text::setTranslator(nullptr);
  drop(ownTexts());
  drop(qtTexts());
  // The "C" locale of a bare system writes numbers as English does.
  const QLocale shown =
      locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
  QLocale::setDefault(shown);
  text::setDigitGroupSeparator(shown.groupSeparator().toStdString());
  if (shown.language() == QLocale::English) return true;
  ownTexts() = loaded(shown, QStringLiteral("orvella"), QStringLiteral(":/i18n"));
  qtTexts() = loaded(shown, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (ownTexts()) text::setTranslator(&fromCatalogue);
  // A missing Qt catalogue does not change the result.
  return ownTexts() != nullptr;
}

}  // namespace orvella
