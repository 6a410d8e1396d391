// The window's ear for `orvella --add PATH...` (file-manager actions): a
// local socket where other processes of this user hand it paths for the
// source list.
#pragma once

#include <QObject>
#include <string>
#include <vector>

class QLocalServer;

namespace orvella {

class AddServer : public QObject {
  Q_OBJECT

 public:
  explicit AddServer(QObject* parent);
  // Listens at `socketPath`, unless another window listens there already
  // (then that one gets the paths). False when not listening.
  bool listen(const std::string& socketPath);

 Q_SIGNALS:
  void pathsAdded(const std::vector<std::string>& paths);

 private:
  void onNewConnection();

  QLocalServer* m_server = nullptr;
};

}  // namespace orvella
