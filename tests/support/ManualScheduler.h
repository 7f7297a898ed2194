// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Scheduler.h"

#include <map>
#include <utility>

namespace bl::test {

// Virtual time. Nothing runs until the test says so: runPending() runs what is posted, advance(ms) moves the
// clock and runs everything that falls due, in order of due time, then of posting.
class ManualScheduler : public Scheduler {
public:
    void post(Task task) override;
    TimerId startTimer(int ms, Task task) override;
    void cancelTimer(TimerId id) override;

    // Runs posted tasks (and tasks they post) until none is left.
    void runPending();
    // Moves time forward by ms, running each timer at its due time, with posted work run in between.
    void advance(long long ms);
    long long now() const { return now_; }
    int pendingTimers() const { return static_cast<int>(queue_.size()); }
    // The due time of a pending timer, or -1.
    long long dueTime(TimerId id) const;

private:
    struct Key {
        long long due;
        long long seq;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    struct Item {
        TimerId id;
        Task task;
    };
    std::map<Key, Item> queue_;
    long long now_ = 0;
    long long seq_ = 0;
    TimerId nextId_ = 0;
    static constexpr TimerId POSTED = -1;
};

} // namespace bl::test
