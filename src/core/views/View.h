// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/AndroidMenu.h"
#include "components/ModalDialog.h"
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
    Q_PROPERTY(bl::AndroidMenu* menu READ menu CONSTANT)
    Q_PROPERTY(bl::ModalDialog* dialog READ dialog CONSTANT)
    Q_PROPERTY(bool hidesTabBar READ hidesTabBar CONSTANT)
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
    // action (going back). By default the menu key shows or hides the quick menu, and the back key closes
    // the open alert, else hides the quick menu, else goes back.
    Q_INVOKABLE virtual void menuKey();
    Q_INVOKABLE virtual bool backKey();

    AndroidMenu* menu() const { return menu_; }
    ModalDialog* dialog() const { return dialog_; }
    bool menuShown() const { return menu_->isShown(); }
    // Screens that need the whole height (the reading screen) hide the tab bar while they show.
    virtual bool hidesTabBar() const { return false; }

    ViewData& data() const { return *data_; }
    const ViewDataPtr& dataPtr() const { return data_; }
    ViewNavigator& navigator() const { return navigator_; }
    QObject* navigatorObject() const;
    Services& services() const { return services_; }

    // A request that travels up to the application object (a screen asking for another tab).
    void dispatchTabChange(const TabNavigatorEvent& event);
    // Asks the application to end (the subjects screen's back key).
    void requestExit();

signals:
    void titleChanged();
    void viewStateChanged();
    void activeChanged();
    void activated();
    void deactivated();

protected:
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    // Whether the back key closes this screen's open alert; screens whose alerts must stay say no.
    virtual bool backKeyClosesDialog() const { return true; }
    // After the back key closed the alert (screens with lists clear their selection here).
    virtual void onDialogClosedByBackKey() {}
    // A button of the open alert was pressed; by default it closes the alert.
    virtual void onDialogButton(const QString& kind, int index);
    void setTitle(const QString& title);
    void setViewState(const QString& state);
    const LifeToken& life() const { return life_; }

private:
    void openFromQuickMenu(const QString& label);

    Services& services_;
    ViewNavigator& navigator_;
    ViewDataPtr data_;
    QString title_;
    QString viewState_;
    bool active_ = false;
    AndroidMenu* menu_;
    ModalDialog* dialog_;
    LifeToken life_;
};

} // namespace bl
