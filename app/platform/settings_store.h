// The per-user settings store: named sections of text values under an application name, read
// with a default and written one value at a time. Qt-free: the QSettings store lives in
// platform/qt, the in-memory one here serves the tests.
#pragma once

#include <map>
#include <string>
#include <vector>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The value, or the default when the store holds none under that name (a value stored empty is
    // "", not the default).
    virtual std::string GetSetting(const std::string& appName, const std::string& section,
                                   const std::string& key, const std::string& defaultValue) = 0;
    virtual void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                             const std::string& value) = 0;
    // Error 75 when the values under the application name can be neither read nor written, so a
    // caller can stop once instead of failing at every value.
    virtual void CheckAccess(const std::string& appName) = 0;
};

// The installed store. Until the program installs one (and after SetSettings(nullptr)) every
// call is error 91.
SettingsStore& Settings();
void SetSettings(SettingsStore* store);

// Values in memory, for tests: Values[appName][section][key].
class MemorySettings : public SettingsStore {
public:
    std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                     const std::string& value) override;
    void CheckAccess(const std::string& appName) override;

    // True when a value is stored under that name.
    bool Has(const std::string& appName, const std::string& section, const std::string& key) const;

    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> Values;
    // As a settings file that can be neither read nor written: CheckAccess and every write fail with
    // error 75, every read answers its default.
    bool Unreachable = false;
    // Writes fail with error 75 (reads still work).
    bool FailWrites = false;
    // Every value written, as "appName/section/key", in order.
    std::vector<std::string> WriteLog;
};
