// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/AppConfig.h"
#include "app/DeploymentSettings.h"
#include "utils/DPIUtil.h"

#include <QString>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bl {

class Scheduler;
class TextLoader;
class KeyValueStore;
class ReachabilityMonitorFactory;
class StorageFiles;
class LocationSource;
class AdExtension;
class AnalyticsClient;
class WebViewFactory;
class SystemBrowser;
class SocialClient;
class ViewNavigator;

// The outside world as the core sees it. The shell fills it with Qt implementations, a test with fakes.
// A port left empty is a facility the running system does not have.
struct Ports {
    Scheduler* scheduler = nullptr;
    TextLoader* textLoader = nullptr;
    KeyValueStore* keyValueStore = nullptr;
    ReachabilityMonitorFactory* reachability = nullptr;
    StorageFiles* storage = nullptr;
    LocationSource* location = nullptr;
    AdExtension* adExtension = nullptr;
    AnalyticsClient* analytics = nullptr;
    WebViewFactory* webViews = nullptr;
    SystemBrowser* browser = nullptr;
    SocialClient* social = nullptr;
};

struct Environment {
    QString installDir; // the folder that holds assets/
    QString dataDir;    // the app's private storage folder
    DeploymentSettings settings;
};

// The registry of the run: the ports, the device profile, the configuration and the class-wide single
// instances, each made at its first use. A test builds a fresh one, so nothing leaks from test to test.
class Services {
public:
    Services(Ports ports, Environment env);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    const Ports& ports() const { return ports_; }
    Scheduler& scheduler() const { return *ports_.scheduler; }
    TextLoader& textLoader() const { return *ports_.textLoader; }
    const Environment& environment() const { return env_; }
    const DeploymentSettings& settings() const { return env_.settings; }

    DPIUtil& dpi() { return dpi_; }
    const DPIUtil& dpi() const { return dpi_; }
    AppConfig& config() { return *config_; }
    const AppConfig& config() const { return *config_; }

    // The one instance of T for this run, made with T(Services&) at first use.
    template <class T> T& instance() {
        const std::type_index key(typeid(T));
        if (auto it = instances_.find(key); it != instances_.end())
            return *static_cast<T*>(it->second.get());
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        instances_.emplace(key, made);
        order_.push_back(made);
        return ref;
    }

    // The instance of T if it has been made, else nullptr.
    // The product tab's stack, which the quick menu and the search key push onto from every tab; set by the
    // application object when it makes its tabs.
    ViewNavigator* productTab() const { return productTab_; }
    void setProductTab(ViewNavigator* tab) { productTab_ = tab; }

    template <class T> T* existing() const {
        auto it = instances_.find(std::type_index(typeid(T)));
        return it == instances_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    Ports ports_;
    Environment env_;
    DPIUtil dpi_;
    ViewNavigator* productTab_ = nullptr;
    std::unique_ptr<AppConfig> config_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> instances_;
    std::vector<std::shared_ptr<void>> order_; // destroyed in reverse order of making
};

// SERVER_ROOT from the settings: the configured root, or the bundled content folder as a file:// URL.
QString serverRootFor(const Environment& env);

} // namespace bl
