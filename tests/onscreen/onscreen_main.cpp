// The on-screen tests: each process a virtual X display of its own (Xvfb, on the first free display
// number) with the openbox window manager, the xcb platform, and the settings files, the
// running-copy socket and the user's data in a temporary folder. Where no X server can start, the
// process skips itself with one line.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <QApplication>
#include <QSettings>
#include <filesystem>
#include <string>

#include "display_servers.h"
#include "onscreen_support.h"
#include "shell_view_support.h"

#ifdef KESTROVA_SANITIZED
// The X and desktop libraries keep memory until exit: those leaks are set aside by their list.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" ONSCREEN_LEAK_SUPPRESSIONS ":print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the cases to run each in a process and on a display of its own: no display for that.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    using namespace displayservers;
    int display = -1;
    const pid_t server = StartServer(display);
    if (server <= 0) {
        printf("onscreen: no X server could start here, the on-screen tests are skipped\n");
        return 0;
    }
    const std::string name = ":" + std::to_string(display);
    setenv("DISPLAY", name.c_str(), 1);
    const pid_t manager = StartWindowManager();
    if (manager <= 0 || !onscreen::WaitForWindowManager([&] { return Running(manager); })) {
        printf(
            "onscreen: the window manager (openbox) did not come to its event loop (its start-up command, "
            "xprop, marks the display then)\n");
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
