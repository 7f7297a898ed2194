// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace bl {

// Files directly inside the app's private storage folder, named without any folder part.
// Writes replace a file as a whole: a reader sees the old content or the new one, never half of it.
class StorageFiles {
public:
    using Done = std::function<void(bool ok)>;
    virtual ~StorageFiles() = default;
    virtual QString storageDirectory() const = 0; // native path, no trailing separator
    virtual bool exists(const QString& name) const = 0;
    virtual void write(const QString& name, const QByteArray& content, Done done) = 0;
    virtual void remove(const QString& name, Done done) = 0;
};

} // namespace bl
