// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue and the search index: loading and sorting a subject's catalogue, and one keystroke of the
// search screen, each measured against a plain baseline in the same run; the ratios are printed at the end.
#include "BenchSupport.h"
#include "SyntheticCorpus.h"
#include "models/CatalogueItemList.h"
#include "viewpresenters/CategoryViewPresentor.h"
#include "viewpresenters/SearchViewPresentor.h"

#include <QCoreApplication>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

using namespace bl;

namespace {

constexpr int CATALOGUE_ITEMS = 2000;
constexpr int INDEX_ITEMS = 10000;

const QString& catalogueText() {
    static const QString text = QString::fromStdString(bl::bench::syntheticCatalogue(11, CATALOGUE_ITEMS));
    return text;
}

const CatalogueItems& indexItems() {
    static const CatalogueItems items =
        *parseCatalogue(QString::fromStdString(bl::bench::syntheticCatalogue(23, INDEX_ITEMS)));
    return items;
}

std::vector<QString> loweredTexts(const CatalogueItems& items, const QString& field) {
    std::vector<QString> out;
    out.reserve(items.size());
    for (const auto& i : items)
        out.push_back(i.text(field).toLower());
    return out;
}

// What any search must at least do: test each text, already in lower case, and note the hits.
size_t plainScan(const std::vector<QString>& texts, QStringView needle, std::vector<int>& hits) {
    hits.clear();
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].contains(needle))
            hits.push_back(static_cast<int>(i));
    return hits.size();
}

// --- a subject's catalogue: parse, add the keys, sort by title ---------------------------------------------

void BM_CatalogueLoadAndSort(benchmark::State& state) {
    const QString& text = catalogueText();
    for (auto _ : state) {
        CatalogueItemListPtr list = CategoryViewPresentor::makeList(*parseCatalogue(text));
        benchmark::DoNotOptimize(list->count());
    }
}

void BM_CatalogueBareParse(benchmark::State& state) {
    const QByteArray bytes = catalogueText().toUtf8();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
}

// --- one keystroke over the search index ------------------------------------------------------------------
// Two texts that do not contain each other, in turn, so every keystroke scans the whole index (the list's
// narrowing from the last matches never helps here): the honest worst case.
const QString KEY_A = QStringLiteral("Har");
const QString KEY_B = QStringLiteral("lan");

void BM_SearchKeystroke(benchmark::State& state) {
    CatalogueItemList titles(indexItems());
    const QStringList fields{CatalogueItem::TITLE};
    titles.setSearchFilter(KEY_A, fields);
    titles.refresh(); // the lower-cased texts are made once, when the index arrives
    bool flip = false;
    for (auto _ : state) {
        titles.setSearchFilter(flip ? KEY_A : KEY_B, fields);
        titles.refresh();
        flip = !flip;
        benchmark::DoNotOptimize(titles.count());
    }
}

void BM_SearchKeystrokePlainScan(benchmark::State& state) {
    const std::vector<QString> texts = loweredTexts(indexItems(), CatalogueItem::TITLE);
    const QString a = KEY_A.toLower(), b = KEY_B.toLower();
    std::vector<int> hits;
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainScan(texts, flip ? a : b, hits));
        flip = !flip;
    }
}

// The search screen refreshes both of its lists per keystroke: titles over the whole index, authors over
// one item per author.
void BM_SearchKeystrokeBothLists(benchmark::State& state) {
    CatalogueItemList titles(indexItems());
    CatalogueItemList authors(SearchViewPresentor::filterArray(indexItems()));
    const QStringList titleField{CatalogueItem::TITLE}, authorField{CatalogueItem::AUTHOR};
    titles.setSearchFilter(KEY_A, titleField);
    titles.refresh();
    authors.setSearchFilter(KEY_A, authorField);
    authors.refresh();
    bool flip = false;
    for (auto _ : state) {
        const QString& key = flip ? KEY_A : KEY_B;
        titles.setSearchFilter(key, titleField);
        titles.refresh();
        authors.setSearchFilter(key, authorField);
        authors.refresh();
        flip = !flip;
        benchmark::DoNotOptimize(titles.count() + authors.count());
    }
}

void BM_SearchKeystrokeBothListsPlainScan(benchmark::State& state) {
    const std::vector<QString> titles = loweredTexts(indexItems(), CatalogueItem::TITLE);
    const std::vector<QString> authors =
        loweredTexts(SearchViewPresentor::filterArray(indexItems()), CatalogueItem::AUTHOR);
    const QString a = KEY_A.toLower(), b = KEY_B.toLower();
    std::vector<int> hits;
    bool flip = false;
    for (auto _ : state) {
        const QString& key = flip ? a : b;
        benchmark::DoNotOptimize(plainScan(titles, key, hits) + plainScan(authors, key, hits));
        flip = !flip;
    }
}

// Typing a word as a user does: "h", "ha" (nothing searched yet), then "har", "harb", "harbo". The list
// narrows each longer text among the last matches; the baseline scans the whole index for each of the three.
const QString TYPED[] = {QStringLiteral("h"), QStringLiteral("ha"), QStringLiteral("har"),
                         QStringLiteral("harb"), QStringLiteral("harbo")};

void BM_SearchTypingAWord(benchmark::State& state) {
    CatalogueItemList titles(indexItems());
    const QStringList fields{CatalogueItem::TITLE};
    titles.setSearchFilter(KEY_B, fields);
    titles.refresh();
    for (auto _ : state) {
        for (const QString& t : TYPED) {
            titles.setSearchFilter(t, fields);
            titles.refresh();
        }
        benchmark::DoNotOptimize(titles.count());
    }
}

void BM_SearchTypingAWordPlainScan(benchmark::State& state) {
    const std::vector<QString> texts = loweredTexts(indexItems(), CatalogueItem::TITLE);
    std::vector<int> hits;
    for (auto _ : state) {
        size_t n = 0;
        for (const QString& t : TYPED)
            if (t.size() >= 3)
                n += plainScan(texts, t, hits);
        benchmark::DoNotOptimize(n);
    }
}

BENCHMARK(BM_CatalogueLoadAndSort)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CatalogueBareParse)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchKeystrokePlainScan)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchKeystrokeBothLists)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchKeystrokeBothListsPlainScan)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchTypingAWord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchTypingAWordPlainScan)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bl::bench::initialize(argc, argv, "bench_catalogue"))
        return 1;
    const bl::bench::Ratio ratios[] = {
        {"catalogue of 2,000 items loaded and sorted / bare pugixml parse", "BM_CatalogueLoadAndSort",
         "BM_CatalogueBareParse", 0},
        {"search keystroke, 10,000 titles / plain substring scan", "BM_SearchKeystroke",
         "BM_SearchKeystrokePlainScan", 3},
        {"search keystroke, both lists / plain substring scans", "BM_SearchKeystrokeBothLists",
         "BM_SearchKeystrokeBothListsPlainScan", 3},
        {"typing \"harbo\" / plain scans of its three searchable texts", "BM_SearchTypingAWord",
         "BM_SearchTypingAWordPlainScan", 0},
    };
    bl::bench::runAndReport(ratios);
    return 0;
}
