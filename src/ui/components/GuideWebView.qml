import QtQuick
import QtWebEngine
import Brightleaf

// The web view of a guide's page, driven by its port object: it loads what the port hands it, runs the
// statements it is given and reports each finished load. The port decides which navigations happen; the page
// gets a profile of its own that lets nothing but data: addresses load.
WebEngineView {
    id: web
    required property var port

    x: port.viewPort.x
    y: port.viewPort.y
    width: port.viewPort.width
    height: port.viewPort.height
    visible: port.attached
    // The page is laid out in device-independent pixels, like the rest of the screen.
    zoomFactor: Theme.scale
    backgroundColor: "white"
    profile: PageSandbox.newProfile(web)

    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
    settings.javascriptCanOpenWindows: false
    settings.javascriptCanAccessClipboard: false
    settings.pluginsEnabled: false
    settings.localStorageEnabled: false
    settings.autoLoadIconsForPage: false
    settings.linksIncludedInFocusChain: false

    onNavigationRequested: function(request) {
        // Refused first: the engine goes ahead with a request nobody answered, so one the port cannot answer
        // (it is going away) stays refused.
        request.reject()
        if (web.port.acceptNavigation(request.url, request.isMainFrame))
            request.accept()
    }
    // Never opened: a page gets no windows of its own.
    onNewWindowRequested: function(request) {}

    // Every end goes to the port with its address, which tells the page's own load from a refused navigation.
    // A stopped load (the page's script may stop it) keeps what it has shown.
    onLoadingChanged: function(info) {
        if (info.status !== WebEngineView.LoadStartedStatus)
            web.port.loadEnded(info.url, info.status !== WebEngineView.LoadFailedStatus)
    }

    Connections {
        target: web.port
        function onLoadRequested(html) { web.loadHtml(html) }
        function onStatementRequested(statement) { web.runJavaScript(statement) }
    }
    Component.onCompleted: port.itemReady()
}
