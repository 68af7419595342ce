#include "platform/qt/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include "platform/qt/event_guard.h"

namespace {
const QByteArray kActivate = "activate\n";
// How long a copy waits for another to finish taking the name before it gives up answering.
constexpr int kNameLockWaitMs = 10000;
}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), path_(SocketPath(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Answer);
}

QString SingleInstance::SocketPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(name);
}

bool SingleInstance::BeginStart(int waitMs) {
    auto lock = std::make_unique<QLockFile>(path_ + ".lock");
    if (!lock->tryLock(waitMs)) return false;
    startLock_ = std::move(lock);
    return true;
}

bool SingleInstance::OtherRunning() const {
    QLocalSocket socket;
    socket.connectToServer(path_);
    return socket.waitForConnected(1000);
}

int32_t SingleInstance::ActivateOther(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(timeoutMs)) return 0;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(timeoutMs)) return 0;
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs)) return 0;
        reply += socket.readAll();
    }
    return reply.startsWith("1") ? 1 : 0;
}

bool SingleInstance::Listen() {
    // Listening with access options puts a fresh socket over the name's file, so a live copy is
    // looked for first; a file nobody answers on was left by a copy that was killed. The look,
    // the removal and the listening are one step under a lock, or a copy starting at the same
    // moment could find nobody yet and then replace the socket of the copy that just took it.
    if (!startLock_ && !BeginStart(kNameLockWaitMs)) return false;
    const std::unique_ptr<QLockFile> lock = std::move(startLock_);
    if (OtherRunning()) return false;
    QLocalServer::removeServer(path_);
    return server_.listen(path_);
}

void SingleInstance::Answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            const bool asked = socket->readLine() == kActivate;
            bool done = false;
            GuardedEvent("", [&] { done = asked && Activate && Activate(); });
            socket->write(done ? "1\n" : "0\n");
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}
