// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ManualScheduler.h"

namespace bl::test {

void ManualScheduler::post(Task task) {
    queue_.emplace(Key{now_, seq_++}, Item{POSTED, std::move(task)});
}

Scheduler::TimerId ManualScheduler::startTimer(int ms, Task task) {
    const TimerId id = nextId_++;
    queue_.emplace(Key{now_ + (ms < 0 ? 0 : ms), seq_++}, Item{id, std::move(task)});
    return id;
}

void ManualScheduler::cancelTimer(TimerId id) {
    if (id < 0)
        return;
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->second.id == id) {
            queue_.erase(it);
            return;
        }
    }
}

long long ManualScheduler::dueTime(TimerId id) const {
    for (const auto& [key, item] : queue_)
        if (item.id == id)
            return key.due;
    return -1;
}

void ManualScheduler::runPending() {
    advance(0);
}

void ManualScheduler::advance(long long ms) {
    const long long end = now_ + ms;
    while (!queue_.empty() && queue_.begin()->first.due <= end) {
        auto node = queue_.extract(queue_.begin());
        now_ = node.key().due;
        node.mapped().task();
    }
    now_ = end;
}

} // namespace bl::test
