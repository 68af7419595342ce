// Shared set-up of the shell's window tests: the temporary root of this test program, the built
// program's folder, and the folder where pictures of the windows are kept for a look (never
// compared).
#pragma once

#include <string>

namespace shellview {

inline std::string& Root() {
    static std::string root;
    return root;
}

inline std::string ProgramFolder() {
    return std::string(KESTROVA_PROGRAM_FOLDER) + "/";
}

inline std::string PictureFolder() {
    return std::string(SHELL_PICTURE_FOLDER) + "/";
}

}  // namespace shellview
