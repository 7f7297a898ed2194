// SPDX-License-Identifier: GPL-3.0-or-later
// brightleaf-guide: looks at guide and catalogue files the way the app reads them, for guide authors.
#include "Commands.h"

#include <QCoreApplication>
#include <cstdio>
#include <map>

namespace {

const char* USAGE = "usage: brightleaf-guide COMMAND ...\n"
                    "  toc FILE                 the reading sequence as JSON\n"
                    "  html FILE INDEX          the converted HTML of one entry\n"
                    "  page FILE INDEX [--font N] [--dpi 160|240|320]\n"
                    "                           the complete reading page of one entry\n"
                    "  catalogue FILE           the items in title order as JSON\n"
                    "  name GUIDE_PATH          the stored guide file name\n"
                    "  validate FILE...         report every problem with catalogue or guide files\n"
                    "  --help                   this text\n"
                    "  --version                the version\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        std::fputs(USAGE, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        std::fputs("brightleaf-guide " BRIGHTLEAF_VERSION "\n", stdout);
        return 0;
    }
    const std::map<QString, int (*)(const QStringList&)> commands = {
        {QStringLiteral("toc"), runToc},   {QStringLiteral("html"), runHtml},
        {QStringLiteral("page"), runPage}, {QStringLiteral("catalogue"), runCatalogue},
        {QStringLiteral("name"), runName}, {QStringLiteral("validate"), runValidate},
    };
    const QString command = args.takeFirst();
    auto it = commands.find(command);
    if (it == commands.end()) {
        std::fprintf(stderr, "brightleaf-guide: unknown command '%s'\n%s", qPrintable(command), USAGE);
        return 2;
    }
    return it->second(args);
}
