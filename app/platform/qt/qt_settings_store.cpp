/*
 * Keeps program settings in QSettings objects, one per application name, opened on first use and
 * held for the life of the store. Reads fall back to the caller's default. Saves change the object
 * in memory, and the file follows at a later sync, so write errors may show only then.
 */
#include "platform/qt/qt_settings_store.h"

#include "platform/qt/qt_text.h"
#include "platform/run_time_error.h"

namespace {

[[noreturn]] void AccessError(const QSettings& settings) {
    throw RunTimeError(errPathFileAccess, "Path/File access error: " + settings.fileName().toStdString());
}

// A key in its section, as QSettings spells it.
QString KeyOf(const std::string& section, const std::string& key) {
    return Q(section) + "/" + Q(key);
}

}  // namespace

QSettings& QtSettingsStore::Store(const std::string& appName) {
    // The reference is to the map's own slot, so filling it keeps the new object for later calls.
    std::unique_ptr<QSettings>& store = stores_[appName];
    if (!store)
        store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganization,
                                            Q(appName));
    return *store;
}

std::string QtSettingsStore::GetSetting(const std::string& appName, const std::string& section,
                                        const std::string& key, const std::string& defaultValue) {
    QSettings& store = Store(appName);
    const QVariant value = store.value(KeyOf(section, key));
    // Only a missing key gives the default; a value saved as empty text comes back empty.
    if (!value.isValid()) return defaultValue;
    // A hand-edited value with a comma and no quotes reads as a list.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(",").toStdString();
    return value.toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& appName, const std::string& section,
                                  const std::string& key, const std::string& value) {
    QSettings& store = Store(appName);
    // setValue returns no result, so access is tested beforehand.
    if (!store.isWritable() || store.status() == QSettings::AccessError) AccessError(store);
    store.setValue(KeyOf(section, key), Q(value));
}

void QtSettingsStore::CheckAccess(const std::string& appName) {
    QSettings& store = Store(appName);
    // Syncing first writes pending changes and rereads the file, so the status tested next is
    // current. Unlike saving, this also rejects a file with a format error.
    store.sync();
    if (store.status() != QSettings::NoError || !store.isWritable()) AccessError(store);
}

void QtSettingsStore::Sync() {
    for (auto& [name, store] : stores_) store->sync();
}
