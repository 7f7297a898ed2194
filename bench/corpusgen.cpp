// SPDX-License-Identifier: GPL-3.0-or-later
// corpusgen guide SEED BYTES | corpusgen catalogue SEED N: prints a synthetic guide or
// catalogue on standard output, for looking at what the benchmarks chew on.
#include "SyntheticCorpus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: corpusgen guide SEED BYTES | corpusgen catalogue SEED N\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long seed = std::strtoul(argv[2], &end, 10);
    if (*end) {
        std::fprintf(stderr, "corpusgen: SEED must be a number\n");
        return 2;
    }
    const unsigned long long amount = std::strtoull(argv[3], &end, 10);
    if (*end) {
        std::fprintf(stderr, "corpusgen: size must be a number\n");
        return 2;
    }
    std::string text;
    if (std::strcmp(argv[1], "guide") == 0)
        text = bl::bench::syntheticGuide(unsigned(seed), size_t(amount));
    else if (std::strcmp(argv[1], "catalogue") == 0)
        text = bl::bench::syntheticCatalogue(unsigned(seed), int(amount));
    else {
        std::fprintf(stderr, "corpusgen: unknown kind '%s'\n", argv[1]);
        return 2;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
