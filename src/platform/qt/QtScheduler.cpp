// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtScheduler.h"

#include <QMetaObject>
#include <QTimer>

namespace bl {

QtScheduler::QtScheduler(QObject* parent) : QObject(parent) {}

QtScheduler::~QtScheduler() {
    for (auto& [id, timer] : timers_)
        delete timer;
}

void QtScheduler::post(Task task) {
    QMetaObject::invokeMethod(
        this, [task = std::move(task)] { task(); }, Qt::QueuedConnection);
}

Scheduler::TimerId QtScheduler::startTimer(int ms, Task task) {
    const TimerId id = next_;
    next_ = next_ == std::numeric_limits<TimerId>::max() ? 0 : next_ + 1;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, id, timer, task = std::move(task)] {
        timers_.erase(id);
        timer->deleteLater();
        task();
    });
    timers_[id] = timer;
    timer->start(std::max(0, ms));
    return id;
}

void QtScheduler::cancelTimer(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

} // namespace bl
