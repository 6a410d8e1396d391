// The language the window speaks: its own texts, Qt's standard buttons and
// the way numbers are written, all from one locale.
#pragma once

#include <QLocale>

namespace orvella {

// Shows every text from now on in the language of `locale`, English where
// the program has no translation; counts are grouped as that locale groups
// them. Calling it again replaces the earlier language. True when the
// language is English or its translation was found.
bool useLanguage(const QLocale& locale);

}  // namespace orvella
