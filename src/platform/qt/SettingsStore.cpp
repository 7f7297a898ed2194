// SPDX-License-Identifier: GPL-3.0-or-later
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
    if (auto it = unsaved_.constFind(store); it != unsaved_.cend()) {
        if (auto v = it->constFind(key); v != it->cend())
            return *v;
    }
    return settings(store).value(key);
}

void SettingsStore::setValue(const QString& store, const QString& key, const QVariant& value) {
    unsaved_[store].insert(key, value);
}

void SettingsStore::save(const QString& store) {
    QSettings& s = settings(store);
    const QHash<QString, QVariant> pending = unsaved_.take(store);
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        s.setValue(it.key(), it.value());
    QDir().mkpath(folder_);
    s.sync();
}

} // namespace bl
