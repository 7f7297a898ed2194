// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop shell: reads the command line and the deployment settings, builds the Qt ports and the
// application object, and shows the window.
#include "Brightleaf.h"
#include "OpenAtStart.h"
#include "app/Services.h"
#include "items/DeviceKeyFilter.h"
#include "qt/BannerAdExtension.h"
#include "qt/DesktopSystemBrowser.h"
#include "qt/JsonlAnalyticsClient.h"
#include "qt/KeychainSecretStore.h"
#include "qt/LoggingAdExtension.h"
#include "qt/NetworkSocialClient.h"
#include "qt/NetworkTextLoader.h"
#include "qt/QtLocationSource.h"
#include "qt/QtScheduler.h"
#include "qt/QtStorageFiles.h"
#include "qt/QtWebView.h"
#include "qt/SettingsStore.h"
#include "qt/UrlProbeMonitor.h"
#include "utils/Timing.h"
#include "viewpresenters/BaseViewPresenter.h"
#include "views/View.h"
#include "views/ViewNavigator.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

// Parses the command line into Options before Qt starts, lays those options over
// assets/deployment.ini, and feeds the core an Environment, a set of port pointers and a
// PlatformProfile. The ports are locals of main, declared before the Services and the shell that
// use them and so destroyed after them; the QML engine is declared later still and goes before
// them. QML reaches the core through context properties set before Main.qml loads. From then on
// focus and window changes go through one flag, active, which pairs shell.activate with
// shell.deactivate until the application quits.
Q_IMPORT_QML_PLUGIN(BrightleafPlugin)

namespace {

// The folder holding assets/ and content/, found from the executable so that a moved prefix still works:
// beside it first (bin/ in the build tree links both there), then the installed <prefix>/share/brightleaf.
QString findInstallDir() {
    // applicationDirPath needs a living QCoreApplication, so main calls this after creating app.
    // For an executable in /opt/x/bin the candidates are /opt/x/bin and /opt/x/share/brightleaf.
    const QDir exe(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {exe.absolutePath(), exe.absoluteFilePath(QStringLiteral("../share/brightleaf"))}) {
        if (QFileInfo(QDir(candidate).filePath(QStringLiteral("assets"))).isDir())
            return QDir::cleanPath(candidate);
    }
    // With no assets folder in either place the caller still gets the executable's own folder
    // rather than an empty path.
    return exe.absolutePath();
}

// Milliseconds since the kernel started this process (its start time is kept in clock ticks).
double msSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    // CLOCK_BOOTTIME counts from boot and includes time spent suspended, as the start time in
    // /proc/self/stat does, so the two can be subtracted.
    timespec now{};
    if (!stat.open(QIODevice::ReadOnly) || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces: count the fields after its closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // With the pid and the name cut off, the list starts at field 3 of the stat line. The start
    // time is field 22, so it sits at index 19 and at least 20 entries are needed.
    if (fields.size() < 20)
        return -1;
    // At 100 ticks a second, a start time of 12345 ticks is 123.45 s after boot, so the result is
    // no finer than 10 ms.
    const double startSeconds = fields[19].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (now.tv_sec + now.tv_nsec / 1e9 - startSeconds) * 1000.0;
}

// parseOptions checks os, dpi, height, quitAfter, nmea and social before returning; server,
// dataDir and open are passed on as typed.
struct Options {
    QString server;
    QString dataDir;
    QString os = QStringLiteral("android");
    int dpi = 240;
    // Zero means that --height was not given, and main then takes the height of the density class.
    // Typed values start at 240, so the two cannot be confused.
    int height = 0;
    // A negative value means no timer; 0 is a real value and quits as soon as the event loop runs.
    int quitAfter = -1;
    QString nmea;
    QString open;
    QString social;
};

// Parsing happens before the application object exists, so the parser does not know the program's
// name and prints a placeholder, which is replaced here.
QString helpText(const QCommandLineParser& parser) {
    return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("brightleaf"));
}

// Exit status 2 keeps a usage error apart from the 1 that main returns when the QML does not load.
// Since this never returns, code after a failed check can rely on the check having passed.
[[noreturn]] void usageError(const QCommandLineParser& parser, const QString& message) {
    std::fprintf(stderr, "brightleaf: %s\n\n%s", qPrintable(message), qPrintable(helpText(parser)));
    std::exit(2);
}

Options parseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Brightleaf, a reader of literature study guides."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Content server root (http(s) or file URL)."),
                                    QStringLiteral("URL"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder for the library database and kept guides."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption os(QStringLiteral("os"), QStringLiteral("Device system: ios or android."),
                                QStringLiteral("ios|android"), QStringLiteral("android"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QStringLiteral("Density class: 160, 240 or 320."),
                                 QStringLiteral("160|240|320"), QStringLiteral("240"));
    const QCommandLineOption height(QStringLiteral("height"), QStringLiteral("Screen height in pixels."),
                                    QStringLiteral("N"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                       QStringLiteral("Quit cleanly after MS milliseconds."),
                                       QStringLiteral("MS"));
    const QCommandLineOption nmea(
        QStringLiteral("nmea"),
        QStringLiteral("Replay an NMEA log as the device's position (e.g. assets/nmea/sample.nmea)."),
        QStringLiteral("FILE"));
    const QCommandLineOption open(
        QStringLiteral("open"),
        QStringLiteral(
            "Open a guide at start as if chosen by title (e.g. lit/frankenstein/frankenstein.xml)."),
        QStringLiteral("GUIDE_PATH"));
    const QCommandLineOption social(
        QStringLiteral("social"),
        QStringLiteral(
            "Send the social login and Graph requests to a stand-in (e.g. brightleaf-social-stub)."),
        QStringLiteral("URL"));
    parser.addOptions({help, version, server, dataDir, os, dpi, height, quitAfter, nmea, open, social});
    // parse, unlike process, needs no application object and returns false instead of exiting,
    // which leaves the wording and the exit status to usageError. An unknown option is therefore
    // an error even beside --help.
    if (!parser.parse(arguments))
        usageError(parser, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        usageError(parser, QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
    // Help and version are answered before the values are checked: --help --dpi 5 prints the help
    // and exits with 0.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(helpText(parser)), stdout);
        std::exit(0);
    }
    if (parser.isSet(version)) {
        std::fputs("brightleaf " BRIGHTLEAF_VERSION "\n", stdout);
        std::exit(0);
    }

    Options o;
    o.server = parser.value(server);
    o.dataDir = parser.value(dataDir);
    o.os = parser.value(os).toLower();
    if (o.os != QLatin1String("ios") && o.os != QLatin1String("android"))
        usageError(parser, QStringLiteral("--os takes ios or android"));
    bool ok = false;
    // value falls back to the declared default of 240, so this check also runs when --dpi was not
    // typed. main relies on one of these three values when it picks the aspect ratio and the
    // height.
    o.dpi = parser.value(dpi).toInt(&ok);
    if (!ok || (o.dpi != 160 && o.dpi != 240 && o.dpi != 320))
        usageError(parser, QStringLiteral("--dpi takes 160, 240 or 320"));
    if (parser.isSet(height)) {
        o.height = parser.value(height).toInt(&ok);
        if (!ok || o.height < 240 || o.height > 4096)
            usageError(parser, QStringLiteral("--height takes a number of pixels from 240 to 4096"));
    }
    if (parser.isSet(quitAfter)) {
        o.quitAfter = parser.value(quitAfter).toInt(&ok);
        if (!ok || o.quitAfter < 0)
            usageError(parser, QStringLiteral("--quit-after takes a number of milliseconds"));
    }
    if (parser.isSet(nmea)) {
        o.nmea = parser.value(nmea);
        if (!QFileInfo(o.nmea).isFile() || !QFileInfo(o.nmea).isReadable())
            usageError(parser, QStringLiteral("--nmea: cannot read ") + o.nmea);
    }
    o.open = parser.value(open);
    if (parser.isSet(social)) {
        o.social = parser.value(social);
        // Closing slashes are dropped so that a root typed with one passes the empty-path test
        // below, and so that main can append /login_success without doubling the slash.
        while (o.social.endsWith(QLatin1Char('/')))
            o.social.chop(1);
        const QUrl url(o.social, QUrl::StrictMode);
        if (!bl::NetworkSocialClient::isAllowedAddress(url) || !url.path().isEmpty() || url.hasQuery())
            usageError(parser, QStringLiteral("--social takes an https address, or http on this machine, "
                                              "with no path (e.g. http://127.0.0.1:8090)"));
    }
    return o;
}

// The native side of the ad bridge, as the deployment asks for it.
struct AdSide {
    // Kept under its concrete type because main also hands this object to QML as adBanner.
    // makeAdSide fills exactly one of the two pointers.
    std::unique_ptr<bl::BannerAdExtension> banner;
    std::unique_ptr<bl::AdExtension> other;
    // The pointer is borrowed: the AdSide keeps ownership and has to outlive the ports that carry
    // it.
    bl::AdExtension* port() const {
        return banner ? static_cast<bl::AdExtension*>(banner.get()) : other.get();
    }
};

AdSide makeAdSide(const QString& implementation, bl::Scheduler& scheduler) {
    AdSide side;
    // Case and surrounding spaces do not matter, so " Banner " selects the banner, as an empty
    // setting does.
    const QString kind = implementation.trimmed().toLower();
    if (kind == QLatin1String("banner") || kind.isEmpty()) {
        side.banner = std::make_unique<bl::BannerAdExtension>(scheduler);
    } else if (kind == QLatin1String("log")) {
        side.other = std::make_unique<bl::LoggingAdExtension>();
    } else {
        // An unknown word is treated as none after a message, so a typing mistake in the settings
        // costs the ads and not the start.
        if (kind != QLatin1String("none"))
            std::fprintf(stderr,
                         "brightleaf: ads/implementation \"%s\" is not banner, log or none; using none\n",
                         qPrintable(implementation));
        side.other = std::make_unique<bl::UnavailableAdExtension>();
    }
    return side;
}

} // namespace

int main(int argc, char** argv) {
    // WebEngine's sandbox cannot work for root; only then is it turned off.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The default data folder is built from both names, so they are set before writableLocation is
    // called. Changing either one moves that folder away from data already stored.
    QCoreApplication::setOrganizationName(QStringLiteral("Brightleaf"));
    QCoreApplication::setApplicationName(QStringLiteral("Brightleaf"));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Options are read before any Qt machinery starts, so a usage error leaves nothing half made.
    const Options options = parseOptions(arguments);
    // Qt requires this call before the QGuiApplication is constructed, and the sandbox variable
    // has to be in the environment by then.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);

    bl::Environment env;
    env.installDir = findInstallDir();
    QString problem;
    // A problem is printed and the start goes on with the settings that load returned. Options
    // from the command line then replace single fields.
    env.settings = bl::DeploymentSettings::load(
        QDir(env.installDir).filePath(QStringLiteral("assets/deployment.ini")), &problem);
    if (!problem.isEmpty())
        std::fprintf(stderr, "brightleaf: %s\n", qPrintable(problem));
    if (!options.server.isEmpty())
        env.settings.serverRoot = options.server;
    if (!options.social.isEmpty()) {
        // The stand-in plays every part of the service: its dialog host, its Graph host and its redirect.
        env.settings.socialDialogUrl = options.social;
        env.settings.socialGraphUrl = options.social;
        env.settings.socialRedirectUri = options.social + QStringLiteral("/login_success");
    }
    env.dataDir = options.dataDir.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                      : QDir(options.dataDir).absolutePath();
    // The folder is made before the store, the analytics client and the storage are constructed
    // with its path; mkpath also succeeds when it already exists.
    QDir().mkpath(env.dataDir);
    QCoreApplication::setApplicationVersion(env.settings.version);

    bl::QtScheduler scheduler;
    // Shared by the loader, the monitors, the analytics client and the social client, and declared
    // ahead of them so that it is destroyed after them.
    QNetworkAccessManager network;
    bl::NetworkTextLoader loader(&network);
    bl::SettingsStore store(env.dataDir);
    bl::UrlProbeMonitorFactory monitors(&network);
    // A replayed log when asked for, else the system's own source; with neither, no location service.
    std::unique_ptr<bl::QtLocationSource> location = options.nmea.isEmpty()
                                                         ? bl::QtLocationSource::systemDefault()
                                                         : bl::QtLocationSource::fromNmeaFile(options.nmea);
    bl::JsonlAnalyticsClient analytics(env.dataDir, &network, env.settings.analyticsCollector);
    const AdSide ads = makeAdSide(env.settings.adImplementation, scheduler);

    // Filled with pointers to locals of main, which keep ownership. The assignments below have to
    // be finished before Services is constructed from it.
    bl::Ports ports;
    ports.scheduler = &scheduler;
    ports.textLoader = &loader;
    ports.keyValueStore = &store;
    ports.reachability = &monitors;
    ports.location = location.get();
    ports.analytics = &analytics;
    ports.adExtension = ads.port();
    bl::QtStorageFiles storage(env.dataDir);
    ports.storage = &storage;
    bl::QtWebViewFactory webViews;
    ports.webViews = &webViews;
    bl::DesktopSystemBrowser browser;
    ports.browser = &browser;
    bl::KeychainSecretStore secrets(QStringLiteral("Brightleaf"));
    bl::NetworkSocialClient social(&network, secrets, bl::NetworkSocialClient::optionsFrom(env.settings));
    ports.social = &social;
    bl::Services services(ports, env);

    bl::PlatformProfile profile;
    profile.osDescription = options.os == QLatin1String("ios")
                                ? QStringLiteral("iPhone OS 16.0")
                                : QStringLiteral("Android ") + QSysInfo::prettyProductName();
    profile.dpiClass = options.dpi;
    // The screens of the phones each density class stands for: 320 x 480, 480 x 800 and 720 x 1280.
    const double aspect = options.dpi == 160 ? 320.0 / 480 : options.dpi == 240 ? 480.0 / 800 : 720.0 / 1280;
    // --height replaces the height alone: the aspect ratio still comes from the density class, and
    // the width follows from both.
    profile.screenHeight = options.height > 0   ? options.height
                           : options.dpi == 160 ? 480
                           : options.dpi == 240 ? 800
                                                : 1280;
    // Adding 0.5 before the cast rounds to the nearest pixel: --height 1000 at 160 dpi gives
    // 666.67, which becomes 667.
    const int screenWidth = static_cast<int>(profile.screenHeight * aspect + 0.5);

    bl::Brightleaf shell(services);
    shell.preinitialize(profile);
    // Leaving through quit means that the aboutToQuit handler below still runs and ends the open
    // activation.
    QObject::connect(&shell, &bl::Brightleaf::exitRequested, &app, &QCoreApplication::quit);
    // Made once the shell has its tabs; the guide opens when the first screen is shown.
    std::unique_ptr<bl::OpenAtStart> openAtStart;
    if (!options.open.isEmpty()) {
        // Held by a pointer declared outside this block, because the guide opens later and the
        // object has to live until then. A path that is not found is only reported; the
        // application keeps running.
        openAtStart = std::make_unique<bl::OpenAtStart>(shell, options.open);
        QObject::connect(openAtStart.get(), &bl::OpenAtStart::notFound, [](const QString& path) {
            std::fprintf(stderr, "brightleaf: --open: no guide %s in the search index\n", qPrintable(path));
        });
    }

    // QML may name these types and use their properties, but creating one there is refused with
    // the given text. Registration has to come before engine.load.
    qmlRegisterUncreatableType<bl::View>("Brightleaf.Core", 1, 0, "View", QStringLiteral("made by the core"));
    qmlRegisterUncreatableType<bl::ViewNavigator>("Brightleaf.Core", 1, 0, "ViewNavigator",
                                                  QStringLiteral("made by the core"));
    qmlRegisterUncreatableType<bl::BaseViewPresenter>("Brightleaf.Core", 1, 0, "BaseViewPresenter",
                                                      QStringLiteral("made by the core"));

    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Context properties are set before the load so that bindings find them on their first
    // evaluation. The context does not take ownership of the objects.
    engine.rootContext()->setContextProperty(QStringLiteral("app"), &shell);
    engine.rootContext()->setContextProperty(QStringLiteral("screenHeight"), profile.screenHeight);
    engine.rootContext()->setContextProperty(QStringLiteral("screenWidth"), screenWidth);
    // The scale is 1, 1.5 or 2 for 160, 240 and 320 dpi.
    engine.rootContext()->setContextProperty(QStringLiteral("dpiScale"), options.dpi / 160.0);
    // Null in QML unless the banner implementation was chosen.
    engine.rootContext()->setContextProperty(QStringLiteral("adBanner"), ads.banner.get());
    // Queued because exit has no effect before app.exec is running. A load that has already failed
    // when it returns is caught by the rootObjects test below.
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Brightleaf/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    shell.applicationComplete();

    // The desktop's foreground and background: the application holding the focus with its window not
    // minimised. The platform's start counts as one activation; after that only real changes are passed on,
    // so activations and deactivations always alternate.
    auto* window = qobject_cast<QWindow*>(engine.rootObjects().first());
    bl::DeviceKeyFilter keys(shell);
    if (window)
        window->installEventFilter(&keys);
    if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && bl::lcTiming().isDebugEnabled()) {
        // frameSwapped comes from the render thread and reaches here queued, maybe several times: keep one.
        auto seen = std::make_shared<bool>(false);
        // The slot has to disconnect itself and outlives this block, so the connection handle is
        // kept on the heap and shared with the lambda, which is made before connect returns the
        // handle.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(quick, &QQuickWindow::frameSwapped, quick, [seen, once] {
            // exchange returns the old value: the first call sees false and goes on, and calls
            // already queued see true and leave.
            if (std::exchange(*seen, true))
                return;
            QObject::disconnect(*once);
            qCDebug(bl::lcTiming, "first-frame %.1f", msSinceProcessStart());
        });
    }
    // Mirrors the last call made on the shell. Because it starts as true beside the direct
    // activate below, a first report of the active state changes nothing.
    bool active = true;
    shell.activate();
    auto follow = [&shell, &active, window] {
        // When minimising raises both signals, the first one deactivates the shell; the second
        // computes false again and stops at the comparison.
        const bool now = QGuiApplication::applicationState() == Qt::ApplicationActive &&
                         !(window && window->visibility() == QWindow::Minimized);
        if (now == active)
            return;
        active = now;
        if (now)
            shell.activate();
        else
            shell.deactivate();
    };
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &shell, follow);
    if (window)
        QObject::connect(window, &QWindow::visibilityChanged, &shell, follow);
    // Closing the window sends the app away for good: the open session is ended like any other.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &shell, [&shell, &active] {
        // If the window was already minimised or out of focus, active is false and the shell is
        // not deactivated a second time.
        if (active) {
            active = false;
            shell.deactivate();
        }
    });

    // The timer takes the same way out as closing the window, so aboutToQuit runs here too.
    if (options.quitAfter >= 0)
        QTimer::singleShot(options.quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
