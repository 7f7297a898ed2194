// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ViewNavigator.h"

namespace bl {

ViewNavigator::ViewNavigator(Services& services, QString label, ViewClass firstView, QObject* parent)
    : QObject(parent), services_(services), label_(std::move(label)) {
    stack_.push_back(Entry{std::move(firstView), std::make_shared<ViewData>()});
    makeActive(QStringLiteral("none"));
}

ViewNavigator::~ViewNavigator() {
    if (active_) {
        active_->discard();
        delete active_;
    }
}

void ViewNavigator::dropActive() {
    if (!active_)
        return;
    View* old = active_;
    active_ = nullptr;
    old->deactivate();
    old->discard();
    // The QML item showing the old screen may still run its exit transition; let it finish first.
    old->setParent(this);
    old->deleteLater();
}

void ViewNavigator::makeActive(const QString& action) {
    Entry& top = stack_.back();
    active_ = top.cls.make(View::Context{services_, *this, top.data});
    lastAction_ = action;
    emit activeViewChanged();
    if (shown_)
        active_->activate();
}

void ViewNavigator::pushView(const ViewClass& cls, ViewDataPtr data) {
    dropActive();
    stack_.push_back(Entry{cls, data ? std::move(data) : std::make_shared<ViewData>()});
    makeActive(QStringLiteral("push"));
}

void ViewNavigator::popView() {
    if (stack_.size() <= 1)
        return;
    dropActive();
    stack_.pop_back();
    makeActive(QStringLiteral("pop"));
}

void ViewNavigator::popToFirstView() {
    if (stack_.size() <= 1)
        return;
    dropActive();
    stack_.resize(1);
    makeActive(QStringLiteral("pop"));
}

void ViewNavigator::setShown(bool shown) {
    if (shown_ == shown)
        return;
    shown_ = shown;
    if (!active_)
        return;
    if (shown_)
        active_->activate();
    else
        active_->deactivate();
}

void ViewNavigator::menuKey() {
    if (active_)
        active_->menuKey();
}

void ViewNavigator::backKey() {
    if (active_ && active_->backKey())
        return;
    popView();
}

} // namespace bl
