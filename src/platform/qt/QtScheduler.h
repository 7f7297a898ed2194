// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Scheduler.h"

#include <QObject>
#include <unordered_map>

class QTimer;

namespace bl {

// The Scheduler on Qt's event loop of the thread that made it.
class QtScheduler : public QObject, public Scheduler {
    Q_OBJECT
public:
    explicit QtScheduler(QObject* parent = nullptr);
    ~QtScheduler() override;

    void post(Task task) override;
    TimerId startTimer(int ms, Task task) override;
    void cancelTimer(TimerId id) override;

private:
    std::unordered_map<TimerId, QTimer*> timers_;
    TimerId next_ = 0;
};

} // namespace bl
