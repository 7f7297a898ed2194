#pragma once

#include <QString>
#include <functional>

namespace bl {

struct TextResult {
    bool ok = false;
    QString text;  // the whole resource, decoded as UTF-8, when ok
    QString error; // a short reason when not ok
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
