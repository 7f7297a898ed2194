#include "views/View.h"

#include "views/ViewNavigator.h"

namespace bl {

View::View(const Context& context)
    : QObject(nullptr), services_(context.services), navigator_(context.navigator),
      data_(context.data ? context.data : std::make_shared<ViewData>()) {}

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
