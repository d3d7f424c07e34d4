// The single-instance channel: only one copy of the editor runs per user and
// settings directory; a later start hands its request to it and ends.
//
// A lock file (flock, released by the kernel when a copy ends in any way)
// decides which copy is the first. The first listens on a local socket named
// from the user id and a hash of the settings directory, in $XDG_RUNTIME_DIR
// or else in a 0700 folder of our own under the temporary directory. Both
// sides accept only peers of the same user (socket permissions and
// SO_PEERCRED). The second copy writes one 270-byte OpenRequest block and
// waits for a one-byte answer ('1' taken, '0' refused); after '1' it sends its
// launch tokens (base/LaunchToken.h), if it has any, and closes. A first copy
// that knows only the block closes after its answer and never sees them. The
// first copy never blocks its event loop: a peer that sends nothing, garbage
// or too many bytes is answered '0' or dropped, at the latest after the idle
// timeout; a request is delivered when its tokens are in, the peer has
// closed, or the idle timeout has passed.
//
// The lock file is removed at a normal end. A copy that has locked it checks
// that the name still leads to the file it locked, so a copy ending at that
// moment never leaves two first copies.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "app/HandOverReader.h"
#include "app/OpenRequest.h"

#include <map>

class QLocalServer;
class QLocalSocket;

namespace tarquel {

class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Role {
        First,  // this copy runs; requests of later copies arrive as signals
        Second, // another copy runs; hand the request over and end
    };

    // settingsDirectory names the set of copies that share one first copy
    // (the program uses DefaultSettingsDirectory()).
    explicit SingleInstance(QString settingsDirectory, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // $XDG_CONFIG_HOME/tarqul, by default ~/.config/tarqul.
    static QString DefaultSettingsDirectory();

    // Decides the role. As the first copy, takes over a stale socket left by
    // a crashed one and starts listening; when no safe place for the lock or
    // the socket can be had, the copy runs alone (First, not listening) and
    // the reason is written to stderr.
    Role Start();

    // Second copy: delivers request to the first copy, waiting at most
    // timeoutMs for it (it may still be starting). True when it took it.
    // Blocks the calling thread; touches no state of this object but the
    // socket path, so it may run on another thread.
    bool HandOver(const OpenRequest& request, int timeoutMs = 2000,
                  const LaunchToken& token = {}) const;

    bool IsListening() const;
    QString SocketPath() const { return socketPath; }
    QString LockPath() const { return lockPath; }

    // How long a connected peer may take to deliver its block (ms).
    void SetIdleTimeout(int ms) { idleTimeoutMs = ms; }

Q_SIGNALS:
    // A checked request from a later copy, with the launch tokens of that
    // start (empty when it had none or an older copy sent the request).
    void RequestReceived(const tarquel::OpenRequest& request, const tarquel::LaunchToken& token);

private:
    bool PreparePaths();
    void AcceptConnections();
    void ReadFrom(QLocalSocket* socket);
    // Emits the socket's request once (when it has one) and forgets it.
    void Deliver(QLocalSocket* socket);
    bool LockFirst();

    std::map<const QLocalSocket*, HandOverReader> readers; // one per open connection
    QString settingsDirectory;
    QString socketPath;
    QString lockPath;
    int lockFd = -1;
    QLocalServer* server = nullptr;
    int idleTimeoutMs = 2000;
};

} // namespace tarquel
