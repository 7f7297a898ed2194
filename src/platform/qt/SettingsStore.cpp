#include "SettingsStore.h"

#include <QDir>
#include <QSettings>

namespace bl {

SettingsStore::SettingsStore(QString folder) : folder_(std::move(folder)) {}

SettingsStore::~SettingsStore() = default;

QSettings& SettingsStore::settings(const QString& store) const {
    auto it = stores_.find(store);
    if (it == stores_.end()) {
        const QString path = QDir(folder_).filePath(store + QStringLiteral(".ini"));
        it = stores_.insert(store, std::make_shared<QSettings>(path, QSettings::IniFormat));
    }
    return **it;
}

QVariant SettingsStore::value(const QString& store, const QString& key) const {
    return settings(store).value(key);
}

void SettingsStore::setValue(const QString& store, const QString& key, const QVariant& value) {
    settings(store).setValue(key, value);
}

void SettingsStore::save(const QString& store) {
    QDir().mkpath(folder_);
    settings(store).sync();
}

} // namespace bl
