import QtQuick
import QtWebEngine
import Brightleaf

// The social network's login page, driven by its port object: it goes where the port sends it, asks the port
// about every navigation and reports each finished load. Unlike a guide's page it talks to the network, so
// nothing stands between it and its requests; what keeps it in bounds is the port, which lets it go to the
// service's dialog host only. Its profile is its own and off the record: no cookie, cache entry or password
// of the login is left on disk or shared with another view.
WebEngineView {
    id: web
    required property var port

    x: port.viewPort.x
    y: port.viewPort.y
    width: port.viewPort.width
    height: port.viewPort.height
    visible: port.attached
    zoomFactor: Theme.scale
    backgroundColor: "white"
    profile: WebEngineProfile {
        offTheRecord: true
        httpCacheType: WebEngineProfile.MemoryHttpCache
        persistentCookiesPolicy: WebEngineProfile.NoPersistentCookies
    }

    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
    settings.javascriptCanOpenWindows: false
    settings.javascriptCanAccessClipboard: false
    settings.pluginsEnabled: false
    settings.autoLoadIconsForPage: false

    onNavigationRequested: function(request) {
        // Refused first, so a navigation stays refused when the port cannot answer (it is going away).
        request.reject()
        if (web.port.acceptNavigation(request.url, request.isMainFrame))
            request.accept()
    }
    // Never opened: a link meant for a new window would take the user off the login.
    onNewWindowRequested: function(request) {}

    onLoadingChanged: function(info) {
        if (info.status !== WebEngineView.LoadStartedStatus)
            web.port.loadEnded(info.url, info.status !== WebEngineView.LoadFailedStatus)
    }

    Connections {
        target: web.port
        function onUrlRequested(address) { web.url = address }
    }
    Component.onCompleted: port.itemReady()
}
