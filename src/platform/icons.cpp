#include "platform/icons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

namespace orvella {

namespace {

QIcon standardIcon(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

}  // namespace

QIcon themedIcon(const char* themeName, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(QString::fromLatin1(themeName), standardIcon(fallback));
}

QIcon iconForPath(const QString& path) {
  static const QFileIconProvider provider;
  return provider.icon(QFileInfo(path));
}

QIcon iconForFileName(const QString& name) {
  // Lists show many files of few types: one mime look-up per extension.
  static QHash<QString, QIcon> cache;
  const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A name without extension ("Makefile") is a type of its own.
  const QString key = dot > slash ? name.mid(dot).toLower() : name.mid(slash + 1);
  if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  static const QMimeDatabase db;
  const QMimeType mime = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  const QIcon generic = QIcon::fromTheme(mime.genericIconName(), standardIcon(QStyle::SP_FileIcon));
  const QIcon icon = QIcon::fromTheme(mime.iconName(), generic);
  cache.insert(key, icon);
  return icon;
}

}  // namespace orvella
