#include <cstdio>

#include "Commands.h"

int runCatalogue(const QStringList&) {
    std::fputs("brightleaf-guide: catalogue is not built yet\n", stderr);
    return 1;
}
