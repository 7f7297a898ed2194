// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowKeys.h"
#include "events/TabNavigatorEvent.h"
#include "utils/LifeToken.h"
#include "views/ViewNavigator.h"

#include <QObject>
#include <QString>

namespace bl {

class AdMarvel;
class Services;

// What the platform says about the device at start-up.
struct PlatformProfile {
    QString osDescription; // e.g. "iPhone OS 6.1" or "Linux 6.1"
    int screenHeight = 480;
    int dpiClass = 160;
};

// The application object: the four tabs, the start-up order, foreground and background, tab changes and
// the search key.
class Brightleaf : public QObject {
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE selectTab NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool splashVisible READ splashVisible NOTIFY splashVisibleChanged)
    Q_PROPERTY(bool tabBarShown READ tabBarShown CONSTANT)
    Q_PROPERTY(bl::ViewNavigator* blTab READ blTabPtr CONSTANT)
    Q_PROPERTY(bl::ViewNavigator* searchTab READ searchTabPtr CONSTANT)
    Q_PROPERTY(bl::ViewNavigator* favoritesTab READ favoritesTabPtr CONSTANT)
    Q_PROPERTY(bl::ViewNavigator* checkInTab READ checkInTabPtr CONSTANT)
public:
    static constexpr int SPLASH_MS = 1000;
    static constexpr int AD_BRIDGE_DELAY_MS = 500;
    static constexpr int AD_RETRY_DELAY_MS = 300;
    static constexpr int MAX_AD_TRIES = 5;
    static constexpr int LOCATION_RELEASE_MS = 2500;

    explicit Brightleaf(Services& services, QObject* parent = nullptr);
    ~Brightleaf() override;

    // The platform's moments, in the order it reports them.
    void preinitialize(const PlatformProfile& profile);
    void applicationComplete();
    void activate();
    void deactivate();

    ViewNavigator& blTab() { return *tabs_[0]; }
    ViewNavigator& searchTab() { return *tabs_[1]; }
    ViewNavigator& favoritesTab() { return *tabs_[2]; }
    ViewNavigator& checkInTab() { return *tabs_[3]; }
    ViewNavigator& tab(int index) { return *tabs_[index]; }
    static constexpr int tabCount() { return 4; }

    int selectedIndex() const { return selected_; }
    Q_INVOKABLE void selectTab(int index);
    bool splashVisible() const { return splashVisible_; }
    // Android has no tab bar: its banner takes the bottom of the screen, and the quick menu (the menu key, or
    // the menu button of each screen's header) opens the tabs' first screens instead. iOS has the tab bar.
    bool tabBarShown() const;

    void onTabChange(const TabNavigatorEvent& event);

    // The device's keys as the window reports them. Window-wide listeners hear them first, by priority;
    // an unconsumed key-down of the menu or back key then goes to the shown tab's top screen.
    void keyDown(DeviceKey key);
    void keyUp(DeviceKey key);
    // A whole press, down then up (an on-screen back button stands in for the device's key).
    void pressKey(DeviceKey key);
    Q_INVOKABLE void backKey() { pressKey(DeviceKey::Back); }
    Q_INVOKABLE void menuKey() { pressKey(DeviceKey::Menu); }
    // What the search key does: a new search screen on the product tab, whatever is shown.
    void searchKey();
    static constexpr int SEARCH_KEY_PRIORITY = 1000;

    Services& services() const { return services_; }

    // The one ad bridge of the run, or nullptr until it is made (500 ms after start-up).
    AdMarvel* adMarvel() const;
    // The pending location-release timer, or -1.
    int lastId() const { return lastId_; }
    int adTries() const { return _adTries; }

signals:
    void selectedIndexChanged();
    void splashVisibleChanged();
    void exitRequested();

private:
    ViewNavigator* blTabPtr() const { return tabs_[0]; }
    ViewNavigator* searchTabPtr() const { return tabs_[1]; }
    ViewNavigator* favoritesTabPtr() const { return tabs_[2]; }
    ViewNavigator* checkInTabPtr() const { return tabs_[3]; }
    void hideSplashWhenReady();
    void createAdBridge();
    void onAdClicked();
    void onAdError();

    Services& services_;
    ViewNavigator* tabs_[4] = {};
    int selected_ = 0;
    bool splashVisible_ = true;
    bool splashTimeUp_ = false;
    bool complete_ = false;
    int lastId_ = -1;
    int _adTries = 0; // ad requests repeated after errors, over the whole run
    LifeToken life_;
};

} // namespace bl
