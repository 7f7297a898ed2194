// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

namespace bl {

// Named persistent stores of small values ("preloaded", "welcome"). Values written are visible at once;
// they reach the disk only on save().
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual QVariant value(const QString& store, const QString& key) const = 0;
    virtual void setValue(const QString& store, const QString& key, const QVariant& value) = 0;
    virtual void save(const QString& store) = 0;
};

} // namespace bl
