// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowKeys.h"

#include <algorithm>

namespace bl {

void WindowKeys::add(KeyPhase phase, const void* owner, int priority, Handler handler) {
    remove(phase, owner);
    listeners_.push_back(Listener{phase, owner, priority, serial_++, std::move(handler)});
    std::stable_sort(listeners_.begin(), listeners_.end(), [](const Listener& a, const Listener& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.serial < b.serial;
    });
}

void WindowKeys::remove(KeyPhase phase, const void* owner) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.phase == phase && l.owner == owner; });
}

bool WindowKeys::has(KeyPhase phase, const void* owner) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.phase == phase && l.owner == owner; });
}

bool WindowKeys::dispatch(KeyPhase phase, DeviceKey key) {
    // A handler may add or remove listeners (a screen it pushes starts listening): walk a copy.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        if (l.phase != phase)
            continue;
        if (!has(phase, l.owner))
            continue; // removed by an earlier handler of this key
        if (l.handler(key))
            return true;
    }
    return false;
}

} // namespace bl
