#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <memory>
#include <string>

#include "platform/qt/single_instance.h"
#include "shell_view_support.h"

namespace {

// A copy of the program (the probe) started with this test's folders as the user's.
std::unique_ptr<QProcess> StartCopy(const QString& home) {
    auto copy = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    // Under the sanitizers a copy that ends at once would report what the font library keeps for
    // the life of a process as a leak; the program's own code is checked by the tests in process.
    const QString asan = env.value("ASAN_OPTIONS");
    if (!asan.isEmpty()) env.insert("ASAN_OPTIONS", asan + ":detect_leaks=0");
    copy->setProcessEnvironment(env);
    copy->setProcessChannelMode(QProcess::SeparateChannels);
    copy->start(QString::fromStdString(KESTROVA_INSTANCE_PROBE), {});
    return copy;
}

// How long a test waits on a copy: longer than the probe's hand-over waits, so a copy on a busy
// machine is answered late rather than taken for one that hangs.
constexpr int kCopyWaitMs = 60000;

// The next line the copy writes; "" when none comes in time.
std::string NextLine(QProcess& copy) {
    while (!copy.canReadLine())
        if (!copy.waitForReadyRead(kCopyWaitMs)) return "";
    return copy.readLine().trimmed().toStdString();
}

class RunningCopy : public ::testing::Test {
protected:
    void SetUp() override {
        // Short: the socket's path must fit a socket address (107 bytes).
        static int count = 0;
        home = QString::fromStdString(shellview::Root()) + "copies" + QString::number(++count);
        QDir().mkpath(home + "/run");
        ::chmod((home + "/run").toUtf8().constData(), 0700);
    }
    QString home;
};

TEST_F(RunningCopy, ASecondStartBringsTheFirstUpAndEndsWithoutShowingAnything) {
    auto first = StartCopy(home);
    ASSERT_EQ(NextLine(*first), "ready") << first->readAllStandardError().toStdString();

    auto second = StartCopy(home);
    ASSERT_TRUE(second->waitForFinished(kCopyWaitMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
    EXPECT_EQ(second->readAllStandardOutput().trimmed().toStdString(), "ended");
    EXPECT_EQ(NextLine(*first), "restored");

    first->kill();
    first->waitForFinished(20000);
}

TEST_F(RunningCopy, ASocketLeftByAKilledCopyDoesNotStopTheNextStart) {
    auto killed = StartCopy(home);
    ASSERT_EQ(NextLine(*killed), "ready");
    killed->kill();  // SIGKILL: the socket file stays behind
    killed->waitForFinished(20000);
    EXPECT_TRUE(QFileInfo::exists(home + "/run/kestrova3"));

    auto next = StartCopy(home);
    ASSERT_EQ(NextLine(*next), "ready") << next->readAllStandardError().toStdString();
    // And it answers the start after it.
    auto later = StartCopy(home);
    ASSERT_TRUE(later->waitForFinished(kCopyWaitMs));
    EXPECT_EQ(later->readAllStandardOutput().trimmed().toStdString(), "ended");
    EXPECT_EQ(NextLine(*next), "restored");
    next->kill();
    next->waitForFinished(20000);
}

// Two copies started at the same moment, many times over: one runs and the other hands over to it
// and ends, and the one that runs still answers the start after them (no copy takes the other's
// socket away).
TEST_F(RunningCopy, OfTwoCopiesStartedTogetherTheOneThatRunsAnswersTheNextStart) {
    for (int round = 1; round <= 20; ++round) {
        std::unique_ptr<QProcess> pair[] = {StartCopy(home), StartCopy(home)};
        const std::string said[] = {NextLine(*pair[0]), NextLine(*pair[1])};
        const int running = said[0] == "ready" ? 0 : said[1] == "ready" ? 1 : -1;
        ASSERT_NE(running, -1) << "round " << round << ": " << said[0] << " / " << said[1];
        const std::string& other = said[1 - running];
        // The other waits for the first to be up and brings it up, never finding the working
        // database in use.
        EXPECT_EQ(other, "ended") << "round " << round;
        ASSERT_TRUE(pair[1 - running]->waitForFinished(kCopyWaitMs)) << "round " << round;

        auto next = StartCopy(home);
        ASSERT_TRUE(next->waitForFinished(kCopyWaitMs)) << "round " << round;
        ASSERT_EQ(next->readAllStandardOutput().trimmed().toStdString(), "ended") << "round " << round;
        ASSERT_EQ(NextLine(*pair[running]), "restored") << "round " << round;

        pair[running]->kill();
        pair[running]->waitForFinished(20000);
    }
}

TEST(SingleInstance, NoAnswerWithoutACopyAndNoBringingUpWithoutAWindow) {
    const QString name = "probe-" + QString::number(QCoreApplication::applicationPid());
    SingleInstance first(name);
    EXPECT_FALSE(first.OtherRunning());
    EXPECT_EQ(first.ActivateOther(500), 0);
    ASSERT_TRUE(first.Listen());
    EXPECT_TRUE(QFileInfo(SingleInstance::SocketPath(name)).permissions().testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(QFileInfo(SingleInstance::SocketPath(name)).permissions().testFlag(QFileDevice::ReadOther));
    SingleInstance second(name);
    EXPECT_FALSE(second.Listen());  // a live copy holds the name
}

// The moment two copies start together, made to happen every time: this test is a copy that has
// taken the name's lock, looked and found nobody, and not yet listened, when another copy asks for
// the name. That copy must wait for the lock, find this one answering and leave its socket alone;
// a copy that looked and listened without the lock would take the name, and this one would then
// put its socket over it.
TEST(SingleInstance, ACopyAskingForTheNameWhileAnotherTakesItLeavesItToThatOne) {
    const QString name = "race-" + QString::number(QCoreApplication::applicationPid());
    const QString path = SingleInstance::SocketPath(name);
    QLocalServer::removeServer(path);
    QLockFile taking(path + ".lock");
    ASSERT_TRUE(taking.tryLock(0));
    QLocalSocket look;
    look.connectToServer(path);
    ASSERT_FALSE(look.waitForConnected(200));

    std::atomic<int> listened{-1};
    std::unique_ptr<QThread> other(QThread::create([&] {
        SingleInstance second(name);
        listened = second.Listen() ? 1 : 0;
    }));
    other->start();
    // Time for the other copy to look, remove and listen, had it not waited for the lock.
    other->wait(QDeadlineTimer(1500));

    QLocalServer first;
    first.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    ASSERT_TRUE(first.listen(path));
    taking.unlock();
    ASSERT_TRUE(other->wait(QDeadlineTimer(kCopyWaitMs)));
    EXPECT_EQ(listened, 0);

    // A later start reaches the copy that took the name.
    QLocalSocket later;
    later.connectToServer(path);
    EXPECT_TRUE(later.waitForConnected(kCopyWaitMs));
    EXPECT_TRUE(first.waitForNewConnection(kCopyWaitMs));
}

}  // namespace
