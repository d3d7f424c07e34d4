#include "app/qt/SingleInstance.h"
#include "fakes/ScopedEnvironment.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarquel {
namespace {

// Each test gets its own runtime folder (0700, as the system makes it) and
// settings folders, so no real copy of the program is ever reached.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        environment.Set("XDG_RUNTIME_DIR", runtime.path().toStdString());
    }

    // Only builds a path and creates nothing. Copies given the same name belong together, those
    // with different names do not meet.
    QString Settings(const char* name) const { return runtime.path() + "/config/" + name; }

    // Runs a hand-over on its own thread while this one serves the event
    // loop, as a second process would.
    static bool HandOverFromAnotherThread(const SingleInstance& second, const OpenRequest& r,
                                          const LaunchToken& token = {}) {
        auto done = std::async(std::launch::async, [&] { return second.HandOver(r, 3000, token); });
        while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done.get();
    }

    // Serves the event loop until done() holds or ms have passed.
    static bool WaitFor(const std::function<bool()>& done, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Asked once more after the loop, so a condition met by the last round of events still
        // counts.
        return done();
    }

    // Position and column differ, so a mix-up of the two on the way would show in the comparison.
    static OpenRequest Sample() {
        OpenRequest r;
        r.fileName = "/home/anna/brief.txt";
        r.position = 11;
        r.column = 4;
        r.dosMode = true;
        return r;
    }

    QTemporaryDir runtime;
    test::ScopedEnvironment environment;
};

TEST_F(SingleInstanceTest, SettingsFoldersSeparateTheCopies) {
    SingleInstance one(Settings("a"));
    SingleInstance other(Settings("b"));
    EXPECT_EQ(one.Start(), SingleInstance::Role::First);
    EXPECT_EQ(other.Start(), SingleInstance::Role::First);
    EXPECT_TRUE(one.IsListening());
    EXPECT_TRUE(other.IsListening());
    EXPECT_NE(one.SocketPath(), other.SocketPath());
    EXPECT_TRUE(one.SocketPath().startsWith(runtime.path() + "/tarqul-"));
    // The socket is for this user only.
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(one.SocketPath()).constData(), &st), 0);
    // The mask 077 picks the rights of the group and of others; none of them may be set.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(SingleInstanceTest, RuntimeFolderOpenToOthersIsNotUsed) {
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0755);
    QTemporaryDir temp;
    auto tmpdir = std::make_unique<test::ScopedEnvironment>("TMPDIR", temp.path().toStdString());
    SingleInstance one(Settings("a"));
    EXPECT_EQ(one.Start(), SingleInstance::Role::First);
    tmpdir.reset();
    EXPECT_TRUE(one.IsListening());
    QString own = temp.path() + "/tarqul-" + QString::number(::getuid());
    EXPECT_TRUE(one.SocketPath().startsWith(own + "/")) << one.SocketPath().toStdString();
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, SecondCopyHandsItsRequestToTheFirst) {
    SingleInstance first(Settings("a"));
    ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::RequestReceived);

    SingleInstance second(Settings("a"));
    ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
    EXPECT_FALSE(second.IsListening());
    EXPECT_TRUE(HandOverFromAnotherThread(second, Sample()));
    // The second copy can have its answer before the spy has seen the signal, so the loop is
    // served a little longer.
    ASSERT_TRUE(WaitFor([&] { return received.count() == 1; }, 2000));
    EXPECT_EQ(received.at(0).at(0).value<OpenRequest>(), Sample());
}

TEST_F(SingleInstanceTest, LaunchTokensTravelWithTheRequest) {
    SingleInstance first(Settings("a"));
    ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::RequestReceived);
    SingleInstance second(Settings("a"));
    ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
    LaunchToken token{"tarqul-4711-host_TIME123456", "wl-Token_0815"};
    EXPECT_TRUE(HandOverFromAnotherThread(second, Sample(), token));
    ASSERT_TRUE(WaitFor([&] { return received.count() == 1; }, 2000));
    EXPECT_EQ(received.at(0).at(0).value<OpenRequest>(), Sample());
    EXPECT_EQ(received.at(0).at(1).value<LaunchToken>(), token);
}

// A copy that knows only the block: it sends it, reads the answer, closes.
TEST_F(SingleInstanceTest, PlainBlockOfAnOlderCopyIsTakenAtOnce) {
    SingleInstance first(Settings("a"));
    first.SetIdleTimeout(5000);
    ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::RequestReceived);
    QLocalSocket peer;
    peer.connectToServer(first.SocketPath());
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write(reinterpret_cast<const char*>(EncodeOpenRequest(Sample())->data()), 270);
    peer.flush();
    ASSERT_TRUE(
        WaitFor([&] { return peer.bytesAvailable() > 0 || peer.waitForReadyRead(5); }, 2000));
    EXPECT_EQ(peer.readAll(), "1");
    QElapsedTimer clock;
    clock.start();
    peer.disconnectFromServer();
    ASSERT_TRUE(WaitFor([&] { return received.count() == 1; }, 2000));
    EXPECT_LT(clock.elapsed(), 1000); // not only at the idle timeout
    EXPECT_TRUE(received.at(0).at(1).value<LaunchToken>().Empty());
}

// The other way round: this copy's tokens after the answer of a first copy
// that closes at once, as one that knows only the block does.
TEST_F(SingleInstanceTest, TokensToAnOlderCopyAreDroppedQuietly) {
    SingleInstance second(Settings("a"));
    SingleInstance holder(Settings("a"));
    ASSERT_EQ(holder.Start(), SingleInstance::Role::First);
    ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
    // The older copy listens in place of the holder's server.
    QLocalServer::removeServer(holder.SocketPath());
    QLocalServer older;
    ASSERT_TRUE(older.listen(holder.SocketPath()));
    QByteArray got;
    QObject::connect(&older, &QLocalServer::newConnection, [&] {
        QLocalSocket* peer = older.nextPendingConnection();
        QObject::connect(peer, &QLocalSocket::readyRead, [&got, peer] {
            got += peer->readAll();
            if (got.size() >= 270) {
                peer->write("1");
                peer->flush();
                peer->disconnectFromServer();
            }
        });
    });
    EXPECT_TRUE(HandOverFromAnotherThread(second, Sample(), {"id_TIME1", "token"}));
    EXPECT_EQ(got.left(270),
              QByteArray(reinterpret_cast<const char*>(EncodeOpenRequest(Sample())->data()), 270));
}

TEST_F(SingleInstanceTest, LockFileIsRemovedAtTheEnd) {
    QString lock;
    {
        SingleInstance first(Settings("a"));
        ASSERT_EQ(first.Start(), SingleInstance::Role::First);
        lock = first.LockPath();
        EXPECT_TRUE(QFile::exists(lock));
        SingleInstance second(Settings("a"));
        EXPECT_EQ(second.Start(), SingleInstance::Role::Second);
    }
    EXPECT_FALSE(QFile::exists(lock));
    // A copy that opened the old file just before it went: a new first copy
    // locks a new file, and a later copy finds that one.
    SingleInstance next(Settings("a"));
    EXPECT_EQ(next.Start(), SingleInstance::Role::First);
    SingleInstance after(Settings("a"));
    EXPECT_EQ(after.Start(), SingleInstance::Role::Second);
}

TEST_F(SingleInstanceTest, SilentAndGarbagePeersAreDroppedWithoutBlocking) {
    SingleInstance first(Settings("a"));
    // Shortened before Start(), so that the test need not wait long for the silent peer to be cut
    // off.
    first.SetIdleTimeout(1000);
    ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::RequestReceived);

    QLocalSocket silent;
    silent.connectToServer(first.SocketPath());
    ASSERT_TRUE(silent.waitForConnected(1000));

    // A bad flag, a block too long, and a short message that stops.
    OpenRequestBlock badFlag = *EncodeOpenRequest(Sample());
    // The block has 270 bytes, and byte 267 holds one of its flags. The length stays right, so
    // only the value can give this message away.
    badFlag[267] = 7;
    QByteArray tooLong(reinterpret_cast<const char*>(EncodeOpenRequest(Sample())->data()), 270);
    tooLong += "more";
    const QByteArray garbage[] = {
        QByteArray(reinterpret_cast<const char*>(badFlag.data()), 270),
        tooLong,
        QByteArray("hello"),
    };
    // Keeps the sockets open. A peer destroyed at the end of its round would close the connection
    // itself, and the test could not see the first copy do it.
    std::vector<std::unique_ptr<QLocalSocket>> peers;
    for (const QByteArray& bytes : garbage) {
        auto peer = std::make_unique<QLocalSocket>();
        peer->connectToServer(first.SocketPath());
        ASSERT_TRUE(peer->waitForConnected(1000));
        peer->write(bytes);
        peer->flush();
        peers.push_back(std::move(peer));
    }

    // Meanwhile a proper copy still gets through at once.
    SingleInstance second(Settings("a"));
    ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
    EXPECT_TRUE(HandOverFromAnotherThread(second, Sample()));
    // Still connected, so the proper request got through while the silent peer was waiting and not
    // merely after its 1000 ms had run out.
    EXPECT_EQ(silent.state(), QLocalSocket::ConnectedState);

    // Every bad peer is refused or cut off, the silent one by the timeout.
    auto gone = [](QLocalSocket& peer) {
        return WaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 3000);
    };
    EXPECT_TRUE(gone(silent));
    for (auto& peer : peers) {
        EXPECT_TRUE(gone(*peer));
        QByteArray answer = peer->readAll();
        EXPECT_TRUE(answer.isEmpty() || answer == "0") << answer.constData();
    }
    // A condition that never holds makes this a plain wait of 50 ms, in which a request wrongly
    // taken from a bad peer would still reach the spy.
    WaitFor([] { return false; }, 50);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).value<OpenRequest>(), Sample());
}

TEST_F(SingleInstanceTest, StaleSocketOfACrashedCopyIsTakenOver) {
    QString path;
    {
        // Started only to learn the path of the socket. It has to be gone before the bind below,
        // which fails on a path that exists.
        SingleInstance probe(Settings("a"));
        probe.Start();
        path = probe.SocketPath();
    }
    // A bound socket whose owner is gone, as a crash leaves it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    // bind() creates the file, and closing the descriptor does not remove it. Nobody ever listened
    // on it, so a connection is refused although the path is there.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));

    SingleInstance first(Settings("a"));
    ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    EXPECT_TRUE(first.IsListening());
    QSignalSpy received(&first, &SingleInstance::RequestReceived);
    SingleInstance second(Settings("a"));
    ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
    EXPECT_TRUE(HandOverFromAnotherThread(second, Sample()));
    EXPECT_TRUE(WaitFor([&] { return received.count() == 1; }, 2000));
}

TEST_F(SingleInstanceTest, HandOverFailsWhenNoFirstCopyAnswers) {
    // Held by pointer so that the first copy can end while the second lives on.
    auto first = std::make_unique<SingleInstance>(Settings("a"));
    ASSERT_EQ(first->Start(), SingleInstance::Role::First);
    SingleInstance second(Settings("a"));
    ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
    // The first copy ends: nobody listens, the hand-over gives up in time.
    first.reset();
    // No other thread is needed here, as no first copy is left that would have to answer from this
    // loop.
    EXPECT_FALSE(second.HandOver(Sample(), 200));
    // A request that does not fit the block is never sent.
    OpenRequest tooLong;
    // The name alone, with 300 characters, is longer than the whole block of 270 bytes.
    tooLong.fileName.assign(300, 'x');
    EXPECT_FALSE(second.HandOver(tooLong, 200));
}

} // namespace
} // namespace tarquel
