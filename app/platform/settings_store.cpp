/*
 * Keeps the process's one settings store behind a seam and implements the in-memory store.
 * Settings() reaches whatever SetSettings installed; only the pointer is kept, so the store must
 * outlive its use. The in-memory store works on nested maps, and its two flags make it fail as a
 * real settings file can.
 */
#include "platform/settings_store.h"

#include "platform/run_time_error.h"
#include "platform/seam.h"

namespace {
Seam<SettingsStore> seam("the settings store (Settings)");

[[noreturn]] void AccessError(const std::string& appName) {
    throw RunTimeError(errPathFileAccess, "Path/File access error: settings of " + appName);
}
}  // namespace

SettingsStore& Settings() {
    return seam.Installed();
}

void SetSettings(SettingsStore* store) {
    seam.Install(store);
}

std::string MemorySettings::GetSetting(const std::string& appName, const std::string& section,
                                       const std::string& key, const std::string& defaultValue) {
    if (Unreachable) return defaultValue;
    // Each level is looked up with find, because operator[] would leave empty applications and
    // sections behind in Values after a mere read.
    const auto a = Values.find(appName);
    if (a == Values.end()) return defaultValue;
    const auto s = a->second.find(section);
    if (s == a->second.end()) return defaultValue;
    const auto k = s->second.find(key);
    return k == s->second.end() ? defaultValue : k->second;
}

void MemorySettings::SaveSetting(const std::string& appName, const std::string& section,
                                 const std::string& key, const std::string& value) {
    // Refused before anything changes, so a failed write leaves neither a value nor a WriteLog
    // entry.
    if (Unreachable || FailWrites) AccessError(appName);
    Values[appName][section][key] = value;
    WriteLog.push_back(appName + "/" + section + "/" + key);
}

void MemorySettings::CheckAccess(const std::string& appName) {
    if (Unreachable) AccessError(appName);
}

// Looks at Values directly, so it answers even while Unreachable is set.
bool MemorySettings::Has(const std::string& appName, const std::string& section,
                         const std::string& key) const {
    const auto a = Values.find(appName);
    if (a == Values.end()) return false;
    const auto s = a->second.find(section);
    return s != a->second.end() && s->second.count(key) > 0;
}
