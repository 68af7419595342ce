// One running copy per user: the first copy listens on a local socket of its own name (in the
// user's runtime folder, readable by the user only); a later start connects, asks it to bring its
// main window up and learns whether it did. A socket left behind by a copy that was killed is
// removed by the next copy that listens. A lock file beside the socket is held from a copy's first
// look for another until it listens (BeginStart to Listen), so a copy started at the same moment
// waits for the first to be up and answering, and hands over to it.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the socket's file name ("kestrova3").
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);

    // The socket's full path: the user's runtime folder and the name.
    static QString SocketPath(const QString& name);

    // Takes the name's lock for this start, waiting while another copy is starting; held until
    // Listen ends or this object goes. False when another copy held it too long (this one then
    // starts on its own).
    bool BeginStart(int waitMs);
    // True when a copy answers on the socket.
    bool OtherRunning() const;
    // Asks the running copy to bring its main window up: nonzero when it answered that it did,
    // 0 when it did not answer within the time or had no window to bring up.
    int32_t ActivateOther(int timeoutMs = 3000) const;
    // Starts answering later starts (with Activate), under the name's lock (taken here unless
    // BeginStart took it), which it then lets go. False when another live copy holds the name, or
    // another copy takes it so long that this one gives up.
    bool Listen();

    // The answer to a later start: restore the main window if minimised and bring it to the
    // front; true when there was a window to bring up.
    std::function<bool()> Activate;

private:
    void Answer();
    QString path_;
    QLocalServer server_;
    std::unique_ptr<QLockFile> startLock_;
};
