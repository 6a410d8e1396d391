#include "ui/add_server.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "platform/add_socket.h"
#include "platform/qt_text.h"

namespace orvella {

namespace {

// More than any list of paths a person hands over; a sender past it is cut off.
constexpr qint64 kMostBytes = qint64{16} << 20;

}  // namespace

AddServer::AddServer(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, &AddServer::onNewConnection);
}

bool AddServer::listen(const std::string& socketPath) {
  if (socketPath.empty()) return false;
  // A window that listens already keeps its socket; one left by a window
  // that ended without closing it is taken over.
  if (fs::someoneListensAt(socketPath)) return false;
  const QString name = toQString(socketPath);
  QLocalServer::removeServer(name);
  return m_server->listen(name);
}

void AddServer::onNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    // Lives as long as the socket's connections do.
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
      received->append(socket->readAll());
      if (received->size() > kMostBytes) {
        socket->abort();
        return;
      }
      std::vector<std::string> paths;
      if (!fs::decodeAddedPaths(received->toStdString(), paths)) return;  // more to come
      socket->write("1", 1);
      socket->flush();
      socket->disconnectFromServer();
      if (!paths.empty()) Q_EMIT pathsAdded(paths);
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  }
}

}  // namespace orvella
