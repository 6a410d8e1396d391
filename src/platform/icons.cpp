#include "platform/icons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <map>
#include <tuple>
#include <utility>

namespace orvella {

namespace {

QIcon standardIcon(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

// Draws a theme's or a style's icon at the device pixel ratio it is painted
// at. A picture the source has at 24 pixels is drawn from its 48-pixel
// version on a screen of twice the density, and handed over as a pixmap of
// 48 pixels with a ratio of 2, so the painter never stretches a 1x pixmap.
// Where the source has nothing that large, its largest picture is scaled
// once, smoothly.
//
// The picture keeps the size it has at 1x, centred on a square of the size
// asked for: a style that has a 16-pixel picture only shows it at 16 pixels
// in a 24-pixel place at every ratio, and captions beside icons of every
// size line up.
class DevicePixelIconEngine : public QIconEngine {
 public:
  explicit DevicePixelIconEngine(QIcon source) : m_source(std::move(source)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return drawn(size, 1.0, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect.topLeft(), drawn(rect.size(), ratio, mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return m_source.availableSizes(mode, state);
  }
  QString iconName() override { return m_source.name(); }
  bool isNull() override { return m_source.isNull(); }
  QString key() const override { return QStringLiteral("orvella.device-pixel"); }
  QIconEngine* clone() const override { return new DevicePixelIconEngine(m_source); }

  void virtual_hook(int id, void* data) override {
    if (id != QIconEngine::ScaledPixmapHook) {
      QIconEngine::virtual_hook(id, data);
      return;
    }
    // The size asked for is in device pixels already.
    auto* asked = static_cast<QIconEngine::ScaledPixmapArgument*>(data);
    const QSize logical(qRound(asked->size.width() / asked->scale),
                        qRound(asked->size.height() / asked->scale));
    asked->pixmap = drawn(logical, asked->scale, asked->mode, asked->state);
  }

 private:
  QPixmap drawn(const QSize& logical, qreal ratio, QIcon::Mode mode, QIcon::State state) {
    if (logical.isEmpty() || m_source.isNull()) return {};
    const QSize device(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    const auto key =
        std::make_tuple(device.width(), device.height(), qRound(ratio * 100), int(mode), int(state));
    if (const auto it = m_drawn.find(key); it != m_drawn.end()) return it->second;

    const QSize shown = m_source.actualSize(logical, mode, state);
    const QSize wanted(qRound(shown.width() * ratio), qRound(shown.height() * ratio));
    QPixmap picture = m_source.pixmap(wanted, 1.0, mode, state);
    if (!picture.isNull() && picture.size() != wanted) {
      picture = picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap canvas(device);
    canvas.fill(Qt::transparent);
    if (!picture.isNull()) {
      QPainter painter(&canvas);
      painter.drawPixmap((device.width() - picture.width()) / 2, (device.height() - picture.height()) / 2,
                         picture);
    }
    canvas.setDevicePixelRatio(ratio);
    m_drawn.emplace(key, canvas);
    return canvas;
  }

  QIcon m_source;
  std::map<std::tuple<int, int, int, int, int>, QPixmap> m_drawn;
};

QIcon drawnAtDevicePixels(const QIcon& source) {
  if (source.isNull()) return source;
  return QIcon(new DevicePixelIconEngine(source));
}

}  // namespace

QIcon themedIcon(const char* themeName, QStyle::StandardPixmap fallback) {
  return drawnAtDevicePixels(QIcon::fromTheme(QString::fromLatin1(themeName), standardIcon(fallback)));
}

QIcon iconForPath(const QString& path) {
  static const QFileIconProvider provider;
  return drawnAtDevicePixels(provider.icon(QFileInfo(path)));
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
  const QIcon icon = drawnAtDevicePixels(QIcon::fromTheme(mime.iconName(), generic));
  cache.insert(key, icon);
  return icon;
}

}  // namespace orvella
