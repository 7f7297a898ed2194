// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace bl {

// Where a secret outlives the run: the system's keychain in the app, memory in tests. Never a plain file.
class SecretStore {
public:
    // nullopt: nothing stored under the key, or the store cannot be reached.
    using Found = std::function<void(const std::optional<QString>& secret)>;

    virtual ~SecretStore() = default;
    // Answers later, never inside the call. Reads and writes take effect in the order they were asked for.
    virtual void read(const QString& key, Found found) = 0;
    virtual void write(const QString& key, const QString& secret) = 0;
    virtual void remove(const QString& key) = 0;
};

} // namespace bl
