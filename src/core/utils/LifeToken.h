// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

namespace bl {

// Callbacks handed to ports may outlive the object that asked for them (a screen popped while its file
// loads). An object keeps a LifeToken and wraps its callbacks with guard(); once the object is gone the
// wrapped callback does nothing.
class LifeToken {
public:
    template <class F> auto guard(F f) const {
        std::weak_ptr<char> weak = alive_;
        return [weak, f = std::move(f)](auto&&... args) mutable {
            if (!weak.expired())
                f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace bl
