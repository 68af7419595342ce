/*
 * Supplies the version numbers, fixed at compile time by three macros, and builds from them the
 * version text and the settings name.
 */
#include "shell/program_identity.h"

int ProgramMajorVersion() {
    return KESTROVA_VERSION_MAJOR;
}
int ProgramMinorVersion() {
    return KESTROVA_VERSION_MINOR;
}
int ProgramRevision() {
    return KESTROVA_VERSION_PATCH;
}

std::string BuildProgramVersion(int major, int minor, int revision) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision) + "a";
}

std::string SettingsAppName() {
    // Only the major number enters the name, so minor releases and revisions share one set of
    // settings.
    return SettingsAppName(ProgramMajorVersion());
}

std::string SettingsAppName(int majorVersion) {
    return majorVersion > 0 ? kExecutableName + std::to_string(majorVersion) : kExecutableName;
}
