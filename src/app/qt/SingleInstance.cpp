#include "app/qt/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "fs/FileSystem.h"

namespace tarquel {
namespace {

constexpr char DoneProperty[] = "tarquelDone";
constexpr char TakenAnswer = '1';
constexpr char RefusedAnswer = '0';

void Complain(const QString& what) {
    std::fprintf(stderr, "tarqul: %s\n", what.toLocal8Bit().constData());
}

// A folder that only this user can enter: a real directory (not a link),
// owned by us, without any group or other permission.
bool IsPrivateFolder(const QString& path) {
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool FitsSocketAddress(const QString& path) {
    return QFile::encodeName(path).size() < static_cast<qsizetype>(sizeof(sockaddr_un{}.sun_path));
}

// Whether the peer at the other end of a connected local socket runs as us.
bool PeerIsSameUser(qintptr descriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &length) != 0)
        return false;
    return length == sizeof credentials && credentials.uid == ::getuid();
}

void Drop(QLocalSocket* socket) {
    socket->setProperty(DoneProperty, true);
    socket->abort();
    socket->deleteLater();
}

} // namespace

SingleInstance::SingleInstance(QString settingsDirectory, QObject* parent)
    : QObject(parent), settingsDirectory(std::move(settingsDirectory)) {}

SingleInstance::~SingleInstance() {
    if (server) server->close(); // removes the socket file
    if (lockFd >= 0) {
        // Removed while still locked: a copy that opened it just before
        // finds, once it holds the lock, that the name is gone and tries
        // again with a new file (LockFirst).
        Files().Remove(lockPath.toStdString());
        Files().Close(lockFd);
    }
}

QString SingleInstance::DefaultSettingsDirectory() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/tarqul");
}

bool SingleInstance::PreparePaths() {
    QString settings = QDir::cleanPath(QFileInfo(settingsDirectory).absoluteFilePath());
    QByteArray hash =
        QCryptographicHash::hash(settings.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString uid = QString::number(::getuid());
    QString name = QStringLiteral("tarqul-%1-%2").arg(uid, QString::fromLatin1(hash));

    QStringList folders;
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) folders << runtime;
    QString own = QDir::tempPath() + QStringLiteral("/tarqul-") + uid;
    folders << own;
    for (const QString& folder : folders) {
        if (folder == own && !IsPrivateFolder(own)) {
            // EEXIST is fine when the folder turns out to be ours below.
            Files().MakeDirectory(own.toStdString(), 0700);
        }
        if (!IsPrivateFolder(folder)) continue;
        QString socket = folder + QLatin1Char('/') + name + QStringLiteral(".socket");
        if (!FitsSocketAddress(socket)) continue;
        socketPath = socket;
        lockPath = folder + QLatin1Char('/') + name + QStringLiteral(".lock");
        return true;
    }
    return false;
}

// Sets lockFd to the locked file and returns true; false with lockFd -2
// when another copy holds the lock, -1 when no lock can be had (said on
// stderr).
bool SingleInstance::LockFirst() {
    const std::string path = lockPath.toStdString();
    for (int attempt = 0; attempt < 8; ++attempt) {
        lockFd = Files().Open(path, OpenRead | OpenWrite | OpenCreate, 0600);
        if (lockFd < 0) {
            Complain(QStringLiteral("Sperrdatei %1 kann nicht geöffnet werden: %2")
                         .arg(lockPath, QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
        if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            Files().Close(lockFd);
            lockFd = error == EWOULDBLOCK ? -2 : -1;
            if (lockFd == -1)
                Complain(QStringLiteral("Sperrdatei %1 kann nicht gesperrt werden: %2")
                             .arg(lockPath, QString::fromLocal8Bit(std::strerror(error))));
            return false;
        }
        // The name must still lead to the locked file: the copy before may
        // have removed it at its end between our open and our lock.
        struct stat locked, named;
        if (::fstat(lockFd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
            return true;
        Files().Close(lockFd);
        lockFd = -1;
    }
    Complain(QStringLiteral("Sperrdatei %1 wechselt ständig").arg(lockPath));
    return false;
}

SingleInstance::Role SingleInstance::Start() {
    if (!PreparePaths()) {
        Complain(QStringLiteral("kein sicherer Ordner für die Verbindung zwischen Programmkopien; "
                                "das Programm läuft allein"));
        return Role::First;
    }
    if (!LockFirst()) {
        if (lockFd == -2) {
            lockFd = -1;
            return Role::Second;
        }
        return Role::First;
    }
    // Holding the lock, any socket of this name was left by a copy that
    // ended without cleaning up: take its place.
    QLocalServer::removeServer(socketPath);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    if (!server->listen(socketPath)) {
        Complain(QStringLiteral("%1: %2").arg(socketPath, server->errorString()));
        delete server;
        server = nullptr;
    }
    return Role::First;
}

bool SingleInstance::IsListening() const {
    return server && server->isListening();
}

void SingleInstance::AcceptConnections() {
    while (server->hasPendingConnections()) {
        QLocalSocket* socket = server->nextPendingConnection();
        if (!PeerIsSameUser(socket->socketDescriptor())) {
            Drop(socket);
            continue;
        }
        readers.emplace(socket, HandOverReader{});
        connect(socket, &QObject::destroyed, this, [this, socket] { readers.erase(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            ReadFrom(socket); // what came before the end
            Deliver(socket);
            socket->deleteLater();
        });
        // Whatever the peer does, it is gone after the idle timeout; a
        // request it sent counts, without the tokens still missing.
        QTimer::singleShot(idleTimeoutMs, socket, [this, socket] {
            Deliver(socket);
            Drop(socket);
        });
        if (socket->bytesAvailable() > 0) ReadFrom(socket);
    }
}

void SingleInstance::ReadFrom(QLocalSocket* socket) {
    auto found = readers.find(socket);
    if (socket->property(DoneProperty).toBool() || found == readers.end() ||
        found->second.Finished()) {
        socket->readAll(); // ignored: all there is to take was taken
        return;
    }
    HandOverReader& r = found->second;
    const bool wasDecided = r.Decided();
    while (r.Wanted() > 0) {
        QByteArray piece = socket->read(static_cast<qint64>(r.Wanted()));
        if (piece.isEmpty()) break;
        r.Take(std::span(reinterpret_cast<const uint8_t*>(piece.constData()),
                         static_cast<size_t>(piece.size())));
    }
    if (!r.Decided()) return;
    if (!wasDecided) {
        const char answer = r.Request() ? TakenAnswer : RefusedAnswer;
        socket->write(&answer, 1);
        if (!r.Request()) {
            socket->setProperty(DoneProperty, true);
            socket->disconnectFromServer(); // after the answer has been written
            return;
        }
        socket->flush();
    }
    if (r.Finished()) {
        Deliver(socket);
        socket->disconnectFromServer();
    }
}

void SingleInstance::Deliver(QLocalSocket* socket) {
    auto found = readers.find(socket);
    if (found == readers.end() || socket->property(DoneProperty).toBool()) return;
    socket->setProperty(DoneProperty, true);
    HandOverReader& r = found->second;
    if (!r.Decided()) return;
    r.End();
    if (!r.Request()) return;
    // Delivered like a posted message: the receiver may open windows and
    // boxes without running inside this socket's handler.
    QTimer::singleShot(0, this, [this, req = *r.Request(), token = r.Token()] {
        Q_EMIT RequestReceived(req, token);
    });
}

bool SingleInstance::HandOver(const OpenRequest& request, int timeoutMs,
                              const LaunchToken& token) const {
    std::optional<OpenRequestBlock> block = EncodeOpenRequest(request);
    if (!block || socketPath.isEmpty()) return false;
    QElapsedTimer clock;
    clock.start();
    auto remaining = [&] { return std::max(0, timeoutMs - static_cast<int>(clock.elapsed())); };

    QLocalSocket socket;
    // The first copy may hold the lock but not listen yet: try again until
    // the time is up.
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(remaining())) break;
        socket.abort();
        if (remaining() == 0) return false;
        QThread::msleep(static_cast<unsigned long>(std::min(50, remaining())));
    }
    if (!PeerIsSameUser(socket.socketDescriptor())) return false;
    socket.write(reinterpret_cast<const char*>(block->data()), static_cast<qint64>(block->size()));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(remaining())) return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(remaining())) return false;
    char answer = 0;
    if (socket.read(&answer, 1) != 1 || answer != TakenAnswer) return false;
    // Taken; the tokens are extra: a first copy that closed already (one
    // that knows only the block) simply does not get them.
    std::vector<uint8_t> records = EncodeLaunchToken(token);
    if (!records.empty() && socket.state() == QLocalSocket::ConnectedState) {
        socket.write(reinterpret_cast<const char*>(records.data()),
                     static_cast<qint64>(records.size()));
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(remaining())) {
        }
    }
    socket.disconnectFromServer();
    return true;
}

} // namespace tarquel
