// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace bl {

class Services;

// The device's keys as the whole window sees them.
enum class DeviceKey { Back, Menu, Search };
enum class KeyPhase { Down, Up };

// Window-wide key listeners with priorities: a higher priority hears a key first, listeners of equal priority
// in the order they were added, and a listener that consumes the key stops it there. The active screen's
// own handling (menu and back key) comes after every listener, as the default.
class WindowKeys {
public:
    static constexpr int DEFAULT_PRIORITY = 0;
    // Returns true when it consumed the key.
    using Handler = std::function<bool(DeviceKey)>;

    explicit WindowKeys(Services&) {}
    WindowKeys() = default;

    // One listener per owner and phase: adding again replaces the earlier one.
    void add(KeyPhase phase, const void* owner, int priority, Handler handler);
    void remove(KeyPhase phase, const void* owner);
    bool has(KeyPhase phase, const void* owner) const;

    // Offers the key to the listeners of the phase; true when one consumed it.
    bool dispatch(KeyPhase phase, DeviceKey key);

private:
    struct Listener {
        KeyPhase phase;
        const void* owner;
        int priority;
        unsigned long serial;
        Handler handler;
    };
    std::vector<Listener> listeners_;
    unsigned long serial_ = 0;
};

} // namespace bl
