// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace bl {

// The program's one clock. Every delay and every "completes later" of the core goes through it, so that tests
// can run hours of timers in virtual time and in a fixed order.
class Scheduler {
public:
    using TimerId = int; // always 0 or more; -1 is free for callers to mean "none"
    using Task = std::function<void()>;

    virtual ~Scheduler() = default;

    // Runs the task soon, after the caller has returned; tasks posted together run in posting order.
    virtual void post(Task task) = 0;
    // Runs the task once, ms milliseconds from now.
    virtual TimerId startTimer(int ms, Task task) = 0;
    // Forgets a pending timer; unknown or already fired ids are ignored.
    virtual void cancelTimer(TimerId id) = 0;
};

} // namespace bl
