// Icons from the desktop theme, with the style's own as a fallback. Every
// icon made here draws its picture at the device pixel ratio it is painted
// at, on a square of the size asked for (see icons.cpp).
#pragma once

#include <QIcon>
#include <QString>
#include <QStyle>

namespace orvella {

QIcon themedIcon(const char* themeName, QStyle::StandardPixmap fallback);
// The icon of an item on disk (reads the disk).
QIcon iconForPath(const QString& path);
// The icon for a file type, judged by the name alone; cached per extension.
QIcon iconForFileName(const QString& name);

}  // namespace orvella
