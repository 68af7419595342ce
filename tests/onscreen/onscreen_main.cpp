// The on-screen tests: each process a virtual X display of its own (Xvfb, on the first free display
// number) with the openbox window manager, the xcb platform, and the settings files, the
// running-copy socket and the user's data in a temporary folder. Where no X server can start, the
// process skips itself with one line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "onscreen_support.h"
#include "shell_view_support.h"

extern char** environ;

#ifdef KESTROVA_SANITIZED
// The X and desktop libraries keep memory until exit: those leaks are set aside by their list.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" ONSCREEN_LEAK_SUPPRESSIONS ":print_suppressions=0";
}
#endif

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? -1 : pid;
}

bool Running(pid_t pid) {
    return ::waitpid(pid, nullptr, WNOHANG) == 0;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

// The process that holds the display's lock file, or 0 (the file holds it as decimal text).
pid_t LockHolder(int n) {
    FILE* lock = ::fopen(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), "r");
    if (!lock) return 0;
    long holder = 0;
    if (::fscanf(lock, "%ld", &holder) != 1) holder = 0;
    ::fclose(lock);
    return static_cast<pid_t>(holder);
}

// Xvfb on the first display number that no other server holds. The suite's parts start side by
// side: a server that finds the number taken a moment earlier fails, and the next number is
// tried; the display is this process's only once its server holds the lock and has its socket.
pid_t StartServer(int& display) {
    for (int n = 140; n < 400; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (Exists(socket) || Exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        const pid_t pid = Spawn({"Xvfb", ":" + std::to_string(n), "-screen", "0", "1600x1000x24", "-nolisten",
                                 "tcp"});
        if (pid <= 0) return -1;  // no Xvfb
        QElapsedTimer clock;
        clock.start();
        while (Running(pid) && clock.elapsed() < onscreen::kPatienceMs) {
            if (Exists(socket) && LockHolder(n) == pid && Running(pid)) {
                display = n;
                return pid;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (Running(pid)) Stop(pid);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the cases to run each in a process and on a display of its own: no display for that.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    int display = -1;
    const pid_t server = StartServer(display);
    if (server <= 0) {
        printf("onscreen: no X server could start here, the on-screen tests are skipped\n");
        return 0;
    }
    const std::string name = ":" + std::to_string(display);
    setenv("DISPLAY", name.c_str(), 1);
    const pid_t manager = Spawn({"openbox", "--sm-disable"});
    if (manager <= 0 || !onscreen::WaitForWindowManager([&] { return Running(manager); })) {
        printf("onscreen: the window manager (openbox) did not take the display\n");
        if (manager > 0 && Running(manager)) Stop(manager);
        Stop(server);
        return 1;
    }

    char pattern[] = "/tmp/kestrova-onscreen-XXXXXX";
    const std::string root = ::mkdtemp(pattern);
    onscreen::Root() = root + "/";
    shellview::Root() = root + "/";
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(root + "/config"));
        result = RUN_ALL_TESTS();
    }
    Stop(manager);
    Stop(server);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
