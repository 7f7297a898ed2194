#pragma once

#include "utils/LifeToken.h"
#include "views/ViewData.h"

#include <QObject>
#include <QString>

namespace bl {

class Services;
class ViewNavigator;
struct TabNavigatorEvent;

// A screen. Its look is ui/views/<screenName>.qml, which gets this object as `view`, binds to its properties
// and forwards taps to its slots; every rule of the screen lives here so it can be tested without a window.
class View : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString viewState READ viewState NOTIFY viewStateChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY activeChanged)
    Q_PROPERTY(QObject* navigator READ navigatorObject CONSTANT)
public:
    struct Context {
        Services& services;
        ViewNavigator& navigator;
        ViewDataPtr data; // never null
    };

    explicit View(const Context& context);
    ~View() override;

    // The class name without namespace: the key of the screen's QML file and of "is it that screen" tests.
    QString screenName() const;
    QString title() const { return title_; }
    QString viewState() const { return viewState_; }
    bool isActive() const { return active_; }

    // Called by the navigator as the screen becomes and stops being the active screen of a shown tab.
    void activate();
    void deactivate();
    // Called when the navigator drops this instance: pending callbacks of the instance are forgotten.
    void discard();

    // The device keys. backKey() returns true when the screen consumed the key, which prevents the default
    // action (going back).
    Q_INVOKABLE virtual void menuKey() {}
    Q_INVOKABLE virtual bool backKey() { return false; }

    ViewData& data() const { return *data_; }
    const ViewDataPtr& dataPtr() const { return data_; }
    ViewNavigator& navigator() const { return navigator_; }
    QObject* navigatorObject() const;
    Services& services() const { return services_; }

    // A request that travels up to the application object (a screen asking for another tab).
    void dispatchTabChange(const TabNavigatorEvent& event);

signals:
    void titleChanged();
    void viewStateChanged();
    void activeChanged();
    void activated();
    void deactivated();

protected:
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    void setTitle(const QString& title);
    void setViewState(const QString& state);
    const LifeToken& life() const { return life_; }

private:
    Services& services_;
    ViewNavigator& navigator_;
    ViewDataPtr data_;
    QString title_;
    QString viewState_;
    bool active_ = false;
    LifeToken life_;
};

} // namespace bl
