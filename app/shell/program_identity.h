// Who the program is: its executable name, its version numbers and the names built from them.
#pragma once

#include <string>

// The executable's name, under which the settings store keeps the program's values.
inline constexpr const char* kExecutableName = "kestrova";

int ProgramMajorVersion();
int ProgramMinorVersion();
int ProgramRevision();

// Major, ".", minor, ".", revision, then "a", each in plain decimal: 3, 0, 7 give "3.0.7a".
std::string BuildProgramVersion(int major, int minor, int revision);

// The settings-store application name: the executable name followed by the major version in
// decimal, nothing between ("kestrova3"). An older major version gives the name it used
// ("kestrova2"); a major version of 0 or less gives the bare executable name.
std::string SettingsAppName();
std::string SettingsAppName(int majorVersion);
