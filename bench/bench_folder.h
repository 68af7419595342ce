// What the program benchmarks stand on: a working database of their own in a temporary folder over
// the built dictionary, the shell's windows installed and every box answered quietly. The windows,
// the databases, the globals and the folder go when it does, after the benchmark's own members.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "quiet_ui.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "shell/shell_document_windows.h"
#include "shell/window_registry.h"
#include "store/databases.h"

class BenchFolder {
public:
    BenchFolder() {
        ResetGlobals();
        ui::SetUI(&quiet);
        char pattern[] = "/tmp/kestrova-bench-XXXXXX";
        folder = std::string(::mkdtemp(pattern)) + "/";
        g::AppFolder = KESTROVA_PROGRAM_FOLDER;
        g::DataFolder = folder;
        OpenDatabases(KESTROVA_PROGRAM_FOLDER, folder);
        InstallShellWindows();
    }
    ~BenchFolder() {
        g::Forms.Clear();
        CloseDatabases();
        ResetGlobals();
        ui::SetUI(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    QuietUI quiet;
    std::string folder;
};
