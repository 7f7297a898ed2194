#include <cstdio>

#include "Commands.h"
#include "utils/GuideFiles.h"

namespace {
int notYet(const char* name) {
    std::fprintf(stderr, "brightleaf-guide: %s is not built yet\n", name);
    return 1;
}
} // namespace

int runToc(const QStringList&) { return notYet("toc"); }
int runHtml(const QStringList&) { return notYet("html"); }
int runPage(const QStringList&) { return notYet("page"); }
int runValidate(const QStringList&) { return notYet("validate"); }

int runName(const QStringList& args) {
    if (args.size() != 1) {
        std::fputs("usage: brightleaf-guide name GUIDE_PATH\n", stderr);
        return 2;
    }
    std::printf("%s\n", qPrintable(bl::GuideFiles::storedName(args.first())));
    return 0;
}
