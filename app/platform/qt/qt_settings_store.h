// The settings store on QSettings in the native format: under the user's configuration folder,
// organisation "kestrova", one store per application name (kestrova3, kestrova2, kestrova), a
// section per group. Tests point QSettings at a folder of their own (QSettings::setPath).
#pragma once

#include <QSettings>
#include <map>
#include <memory>

#include "platform/settings_store.h"

class QtSettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                     const std::string& value) override;
    void CheckAccess(const std::string& appName) override;
    // Writes what is pending to the files.
    void Sync();

    static constexpr const char* kOrganization = "kestrova";

private:
    QSettings& Store(const std::string& appName);
    std::map<std::string, std::unique_ptr<QSettings>> stores_;
};
