// The input windows' test programs.
#include "window_test_main.h"

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, "/tmp/kestrova-inputs-view-XXXXXX", [](const std::string&) {});
}
