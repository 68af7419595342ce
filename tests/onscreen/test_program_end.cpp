// The program itself (its own process, as a user starts it) ends promptly once its window has
// gone after File, Exit.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include "onscreen_support.h"

namespace {

// The X window of the program's main window, found by its process, or "".
QString MainWindowOf(qint64 pid) {
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "Kestrova"});
    if (!search.waitForFinished(3000)) return {};
    return QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).value(0);
}

}  // namespace

// Still open: the exit question is not yet answered from the keyboard here, so the end is not reached.
TEST(ProgramOnScreen, DISABLED_EndsSoonAfterItsWindowHasGone) {
    const std::string home = onscreen::Root() + "program-home";
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home + "/config"));
    env.insert("XDG_DATA_HOME", QString::fromStdString(home + "/data"));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(home));
    env.insert("QT_QPA_PLATFORM", "xcb");
    QDir().mkpath(QString::fromStdString(home));
    program.setProcessEnvironment(env);
    program.start(KESTROVA_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(5000));
    QString id;
    ASSERT_TRUE(onscreen::WaitFor([&] { return !(id = MainWindowOf(program.processId())).isEmpty(); }, 15000))
        << "the program's window did not show";
    onscreen::Settle(800);
    onscreen::Shot("1-started");
    onscreen::Xdo({"windowactivate", "--sync", id});
    onscreen::Key("ctrl+q");
    // The exit question: Yes is its first button.
    onscreen::Settle(600);
    onscreen::Shot("2-exit-question");
    onscreen::Key("Return");
    ASSERT_TRUE(onscreen::WaitFor([&] { return MainWindowOf(program.processId()).isEmpty(); }, 10000))
        << "the window stayed";
    QElapsedTimer gone;
    gone.start();
    const bool ended = program.waitForFinished(5000);
    const qint64 after = gone.elapsed();
    if (!ended) program.kill();
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_LT(after, 1000) << "the program lingered " << after << " ms after its window had gone";
}
