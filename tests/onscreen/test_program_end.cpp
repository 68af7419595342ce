// The program itself (its own process, as a user starts it) ends promptly once its window has
// gone after File, Exit.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>

#include "onscreen_support.h"

namespace {

// A shown X window of the program whose title matches `title`, found by its process, or "".
QString WindowOf(qint64 pid, const QString& title) {
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", title});
    if (!search.waitForFinished(onscreen::kPatienceMs)) return {};
    return QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).value(0);
}

// The program's main window.
QString MainWindowOf(qint64 pid) {
    return WindowOf(pid, "^Kestrova");
}

}  // namespace

TEST(ProgramOnScreen, EndsSoonAfterItsWindowHasGone) {
    const std::string home = onscreen::Root() + "program-home";
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home + "/config"));
    env.insert("XDG_DATA_HOME", QString::fromStdString(home + "/data"));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(home));
    env.insert("QT_QPA_PLATFORM", "xcb");
    QDir().mkpath(QString::fromStdString(home));
    // A runtime folder that others may read is not taken: the program would fall back to the user's
    // shared one and meet any other copy running there as the one already started.
    QFile::setPermissions(QString::fromStdString(home),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    program.setProcessEnvironment(env);
    program.start(KESTROVA_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(onscreen::kPatienceMs));
    // Kept: a process that has ended has none, and a search by none finds every window.
    const qint64 pid = program.processId();
    QString id;
    ASSERT_TRUE(onscreen::WaitFor([&] { return !(id = MainWindowOf(pid)).isEmpty(); }))
        << "the program's window did not show";
    // The pictures are of another process, whose painting cannot be seen from here: a moment for
    // it, for the look only (no step depends on it).
    onscreen::Settle(800);
    onscreen::Shot("1-started");
    onscreen::Xdo({"windowactivate", "--sync", id});
    onscreen::Key("ctrl+q");
    // The exit question, a window of its own: the window manager need not give it the keyboard
    // by itself, so it is brought to the front; Yes is its first button and has the focus.
    QString question;
    ASSERT_TRUE(onscreen::WaitFor([&] { return !(question = WindowOf(pid, "^Exit ")).isEmpty(); }))
        << "no exit question";
    onscreen::Xdo({"windowactivate", "--sync", question});
    onscreen::Settle(300);
    onscreen::Shot("2-exit-question");
    // The end is timed from the moment it is seen, which may come while the window is watched.
    QElapsedTimer clock;
    clock.start();
    qint64 endedAt = -1;
    QObject::connect(&program, &QProcess::finished, [&] { endedAt = clock.elapsed(); });
    onscreen::Xdo({"key", "Return"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return MainWindowOf(pid).isEmpty(); }))
        << "the window stayed";
    const qint64 goneAt = clock.elapsed();
    const bool ended = program.state() == QProcess::NotRunning || program.waitForFinished(onscreen::kPatienceMs);
    const qint64 after = std::max<qint64>(0, endedAt - goneAt);
    if (!ended) program.kill();
    ASSERT_TRUE(ended) << "the program did not end";
#ifndef KESTROVA_SANITIZED
    // An end that waits for something (a timer, a thread, a child process, a help window) lingers
    // for seconds; a busy machine slows the plain end by a fraction of that.
    EXPECT_LT(after, 5000) << "the program lingered " << after << " ms after its window had gone";
#else
    // The leak check of the sanitizer build runs as the process ends and takes about a second of
    // its own there: only that the program ends is checked.
    (void)after;
#endif
}
