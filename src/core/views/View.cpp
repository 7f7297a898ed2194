// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/View.h"

#include "app/Services.h"
#include "views/QuickMenuTargets.h"
#include "views/ViewNavigator.h"

namespace bl {

View::View(const Context& context)
    : QObject(nullptr), services_(context.services), navigator_(context.navigator),
      data_(context.data ? context.data : std::make_shared<ViewData>()), menu_(new AndroidMenu(this)),
      dialog_(new ModalDialog(this)) {
    connect(menu_, &AndroidMenu::entryPressed, this, &View::openFromQuickMenu);
    connect(dialog_, &ModalDialog::buttonPressed, this, &View::onDialogButton);
}

View::~View() = default;

QString View::screenName() const {
    QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon >= 0 ? name.mid(colon + 1) : name;
}

void View::activate() {
    if (active_)
        return;
    active_ = true;
    onActivate();
    emit activeChanged();
    emit activated();
}

void View::deactivate() {
    if (!active_)
        return;
    active_ = false;
    onDeactivate();
    emit activeChanged();
    emit deactivated();
}

void View::discard() {
    life_ = LifeToken();
}

void View::dispatchTabChange(const TabNavigatorEvent& event) {
    emit navigator_.tabChangeRequested(event);
}

void View::menuKey() {
    menu_->toggle();
}

bool View::backKey() {
    if (dialog_->isOpen() && backKeyClosesDialog()) {
        dialog_->close();
        onDialogClosedByBackKey();
        return true;
    }
    if (menu_->isShown()) {
        menu_->setShown(false);
        return true;
    }
    return false;
}

void View::onDialogButton(const QString&, int) {
    dialog_->close();
}

void View::openFromQuickMenu(const QString& label) {
    // Onto the product tab's stack whatever tab is shown, unless its top screen is already of that class.
    ViewNavigator* target = services_.productTab() ? services_.productTab() : &navigator_;
    const ViewClass cls = quickMenuTarget(label);
    if (!cls.make || target->activeViewName() == cls.name)
        return;
    target->pushView(cls);
}

void View::requestExit() {
    emit navigator_.exitRequested();
}

void View::setTitle(const QString& title) {
    if (title_ == title)
        return;
    title_ = title;
    emit titleChanged();
}

void View::setViewState(const QString& state) {
    if (viewState_ == state)
        return;
    viewState_ = state;
    emit viewStateChanged();
}

} // namespace bl

namespace bl {
QObject* View::navigatorObject() const {
    return &navigator_;
}
} // namespace bl
