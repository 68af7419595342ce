// The shell's window tests; the running-copy socket is in the program's temporary folder too.
#include "shell_view_support.h"
#include "window_test_main.h"

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, "/tmp/kestrova-shell-view-XXXXXX",
                          [](const std::string& root) { shellview::Root() = root; });
}
