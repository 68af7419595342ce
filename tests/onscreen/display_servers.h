// The X servers of the on-screen tests: an Xvfb on a display number of its own and the openbox
// window manager on it, started as processes of this one.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "display_waits.h"

extern char** environ;

namespace displayservers {

inline bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Starts a program found on the PATH, its output dropped; its process, or -1.
inline pid_t Spawn(const std::vector<std::string>& args) {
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

inline bool Running(pid_t pid) {
    return ::waitpid(pid, nullptr, WNOHANG) == 0;
}

inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

// The process that holds the display's lock file, or 0 (the file holds it as decimal text).
inline pid_t LockHolder(int n) {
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
inline pid_t StartServer(int& display) {
    for (int n = 140; n < 400; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (Exists(socket) || Exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        const pid_t pid = Spawn({"Xvfb", ":" + std::to_string(n), "-screen", "0", "1600x1000x24", "-nolisten",
                                 "tcp"});
        if (pid <= 0) return -1;  // no Xvfb
        QElapsedTimer clock;
        clock.start();
        while (Running(pid) && clock.elapsed() < displaywait::kPatienceMs) {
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

// openbox on the display of $DISPLAY, marking the display once it reads its events (see
// displaywait::WindowManagerUp); its process, or -1.
inline pid_t StartWindowManager() {
    return Spawn({"openbox", "--sm-disable", "--startup", displaywait::ManagerStartedCommand()});
}

}  // namespace displayservers
