// SPDX-License-Identifier: GPL-3.0-or-later
// brightleaf-social-stub: the social network's login dialog and the Graph requests of the check-in, served on
// 127.0.0.1 for trying the app and for tests. Its first line on standard output is its base address.
#include "SocialStub.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

// The shipped places, found from the executable: assets/ beside it (the build tree), else the installed
// <prefix>/share/brightleaf/assets.
QString defaultPlaces() {
    const QDir exe(QCoreApplication::applicationDirPath());
    for (const QString& base : {QStringLiteral("."), QStringLiteral("../share/brightleaf")}) {
        const QString candidate =
            QDir::cleanPath(exe.absoluteFilePath(base + QStringLiteral("/assets/social/places.json")));
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QStringLiteral("assets/social/places.json");
}

[[noreturn]] void usageError(const QCommandLineParser& parser, const QString& message) {
    std::fprintf(stderr, "brightleaf-social-stub: %s\n\n%s", qPrintable(message),
                 qPrintable(parser.helpText()));
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brightleaf-social-stub"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRIGHTLEAF_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A stand-in for the social network on 127.0.0.1: the login dialog (GET /dialog/oauth), GET /me,\n"
        "GET /search?type=place&center=LAT, LON and POST /me/checkins. Every Graph request needs a token "
        "the\n"
        "dialog gave out. The first line written to standard output is the base address."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on (default: any free one)."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption places(
        QStringLiteral("places"),
        QStringLiteral("JSON array of place records (default: assets/social/places.json)."),
        QStringLiteral("FILE"));
    const QCommandLineOption posts(
        QStringLiteral("posts"),
        QStringLiteral(
            "Append each check-in's form fields, but the token, to FILE as one JSON object a line."),
        QStringLiteral("FILE"));
    const QCommandLineOption autoApprove(
        QStringLiteral("auto-approve"),
        QStringLiteral("Approve every login at once, without the dialog page."));
    parser.addOptions({port, places, posts, autoApprove});
    if (!parser.parse(app.arguments()))
        usageError(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        usageError(parser, QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535)
        usageError(parser, QStringLiteral("--port takes a number from 0 to 65535"));

    bl::SocialStub::Options options;
    options.placesFile = parser.isSet(places) ? parser.value(places) : defaultPlaces();
    options.postsFile = parser.value(posts);
    options.autoApprove = parser.isSet(autoApprove);
    bl::SocialStub stub(options);
    QString problem;
    if (!stub.loadPlaces(&problem)) {
        std::fprintf(stderr, "brightleaf-social-stub: %s\n", qPrintable(problem));
        return 1;
    }
    if (stub.listen(static_cast<quint16>(portNumber)) == 0) {
        std::fprintf(stderr, "brightleaf-social-stub: cannot listen on 127.0.0.1:%u\n", portNumber);
        return 1;
    }
    std::printf("%s\n", qPrintable(stub.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
