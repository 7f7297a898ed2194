// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/DownloadIcon.h"

namespace bl {

DownloadIcon::DownloadIcon(Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {}

DownloadIcon::~DownloadIcon() {
    cancelStep();
}

void DownloadIcon::setData(std::shared_ptr<LibraryEntry> entry) {
    cancelStep();
    entry_ = std::move(entry);
    const int progress = entry_ ? entry_->progress : -1;
    if (progress == -1)
        show(ICON, 0);
    else if (progress == 100)
        show(TEXT, 100);
    else
        show(PROGRESS, progress);
}

void DownloadIcon::startLoading() {
    // A second start while one runs begins again from the first value; the earlier chain of steps must end
    // here, or two chains would race the bar and the older one could not be stopped any more.
    cancelStep();
    counter_ = FIRST_VALUE;
    show(PROGRESS, counter_);
    pending_ = scheduler_.startTimer(STEP_MS, life_.guard([this] { step(); }));
}

void DownloadIcon::step() {
    pending_ = -1;
    counter_ += STEP;
    if (counter_ < 100) {
        show(PROGRESS, counter_);
        pending_ = scheduler_.startTimer(STEP_MS, life_.guard([this] { step(); }));
        return;
    }
    if (entry_)
        entry_->progress = 100;
    show(TEXT, 100);
}

void DownloadIcon::cancelStep() {
    if (pending_ == -1)
        return;
    scheduler_.cancelTimer(pending_);
    pending_ = -1;
}

void DownloadIcon::show(const QString& part, int value) {
    if (part == part_ && value == value_)
        return;
    part_ = part;
    value_ = value;
    emit changed();
}

} // namespace bl
