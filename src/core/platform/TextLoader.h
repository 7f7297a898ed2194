// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace bl {

struct TextResult {
    bool ok = false;
    QByteArray utf8; // the whole resource, when ok. Kept as bytes: every reader parses XML, which takes UTF-8
    QString error;   // a short reason when not ok
    QString text() const { return QString::fromUtf8(utf8); }
};

// Reads a whole resource as text: an http(s):// address, a file:// address or a native path.
// The completion always arrives later, never inside load().
class TextLoader {
public:
    using Done = std::function<void(const TextResult&)>;
    virtual ~TextLoader() = default;
    virtual void load(const QString& address, Done done) = 0;
};

} // namespace bl
