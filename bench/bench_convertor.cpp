// SPDX-License-Identifier: GPL-3.0-or-later
// From guide text to the reading page: converting markup, building the contents and composing the page, each
// measured against a plain baseline in the same run on a synthetic 210 KB guide; the ratios are printed last.
#include "BenchSupport.h"
#include "SyntheticCorpus.h"
#include "convertor/ReadingPage.h"
#include "convertor/XMLConvertor.h"
#include "viewpresenters/GuideDocument.h"

#include <QCoreApplication>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

using namespace bl;

namespace {

// 215,040 bytes, as a goal: the generator adds whole blocks, so the real size differs a little,
// and main prints it.
constexpr size_t GUIDE_BYTES = 210 * 1024;

// The inputs the benchmarks share, all derived from one guide so that a conversion and its
// baseline work on the same bytes.
struct Corpus {
    std::string guide;   // the file's text
    std::string book;    // the whole document as the converter reads it
    std::string largest; // the largest section's markup
    std::string quiz;    // the quiz's markup
    // The converted form of largest, ready made so that the page benchmarks can leave conversion
    // out of their time.
    std::string largestHtml;
    GuideDocumentPtr document;
};

// Built on the first call and kept until the program ends. Later calls only return the reference,
// so calling this inside a timed loop adds next to nothing, provided the first call came earlier;
// main sees to that.
const Corpus& corpus() {
    static const Corpus c = [] {
        Corpus c;
        c.guide = bl::bench::syntheticGuide(7, GUIDE_BYTES);
        c.document = parseGuide(std::string_view(c.guide)).document;
        XMLConvertor converter;
        c.book = converter.serialize(c.document->document_element());
        const GuideContents contents = buildContents(*c.document, converter);
        for (int i = 0; i < contents.size(); ++i) {
            std::string markup = converter.serialize(contents.at(i)->data);
            // Copied, not moved, because the same markup still has to be compared with the largest
            // below. If no label is a quiz label, quiz stays empty.
            if (isQuizLabel(contents.at(i)->label))
                c.quiz = markup;
            // The strict comparison keeps the first of several equally long sections.
            if (markup.size() > c.largest.size())
                c.largest = std::move(markup);
        }
        c.largestHtml = converter.convertXMLToString(c.largest);
        return c;
    }();
    return c;
}

// The least any converter must do: copy every byte and find every tag.
size_t plainScan(std::string_view in, std::string& out) {
    out.clear();
    const char* p = in.data();
    const char* const end = p + in.size();
    size_t tags = 0;
    while (p < end) {
        const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        // The search for the closing bracket starts at the opening one, so a stray closing bracket
        // in the text before it is not taken for the end of a tag.
        const char* gt =
            lt ? static_cast<const char*>(std::memchr(lt, '>', static_cast<size_t>(end - lt))) : nullptr;
        // Reached when no tag is left or the last one is not closed; the rest is copied uncounted.
        // For "Hi, (b)you(/b)!" with angle brackets in place of the round ones, two passes copy up
        // to the end of each tag, this branch copies "!", and the result is 2.
        if (!gt) {
            out.append(p, end);
            break;
        }
        out.append(p, gt + 1);
        ++tags;
        p = gt + 1;
    }
    return tags;
}

void scanBaseline(benchmark::State& state, const std::string& text) {
    std::string out;
    // The output never exceeds the input, so reserving its size once keeps memory allocation out
    // of the loop; plainScan clears and refills the same string.
    out.reserve(text.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainScan(text, out));
        benchmark::DoNotOptimize(out.data());
    }
    // The library expects the total for all iterations, so this is set after the loop, when their
    // number is final.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// --- conversion
// ------------------------------------------------------------------------------------------------

void BM_ConvertGuide(benchmark::State& state) {
    // Made outside the loop, so only converting is timed, with one converter reused throughout.
    XMLConvertor c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.convertXMLToString(corpus().book));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().book.size()));
}
void BM_ConvertGuidePlainScan(benchmark::State& state) {
    // Scans the serialised document, not the guide's file text, because that is what the
    // conversion is given.
    scanBaseline(state, corpus().book);
}

void BM_QuizConvertGuide(benchmark::State& state) {
    XMLConvertor c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.convertQuizXMLToString(corpus().book));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().book.size()));
}

void BM_ConvertLargestSection(benchmark::State& state) {
    XMLConvertor c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.convertXMLToString(corpus().largest));
}
void BM_ConvertLargestSectionPlainScan(benchmark::State& state) {
    scanBaseline(state, corpus().largest);
}

void BM_QuizConvertQuiz(benchmark::State& state) {
    XMLConvertor c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.convertQuizXMLToString(corpus().quiz));
}
void BM_QuizConvertQuizPlainScan(benchmark::State& state) {
    scanBaseline(state, corpus().quiz);
}

// What the reading screen does per section shown, from the QString it holds.
void BM_ConvertLargestSectionQString(benchmark::State& state) {
    XMLConvertor c;
    // The QString is made before timing starts; the loop measures the overload that takes one.
    const QString markup = QString::fromStdString(corpus().largest);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.convertXMLToString(markup));
}

// --- parsing and building the contents
// --------------------------------------------------------------------------

void BM_ParseAndBuildContents(benchmark::State& state) {
    const std::string& text = corpus().guide;
    XMLConvertor c;
    for (auto _ : state) {
        // Both results live inside the loop body, so freeing them is part of the measured time, as
        // it is for the document in BM_BareParse. The contents are destroyed before the parse
        // result they were built from.
        GuideParseResult r = parseGuide(std::string_view(text));
        GuideContents contents = buildContents(*r.document, c);
        benchmark::DoNotOptimize(contents.size());
    }
}

void BM_BareParse(benchmark::State& state) {
    const std::string& text = corpus().guide;
    for (auto _ : state) {
        pugi::xml_document doc;
        // load_buffer parses a private copy, so the shared text stays intact for the next pass.
        // parse_ws_pcdata keeps text nodes made only of white space, which pugixml drops by
        // default, and naming UTF-8 spares it detecting the encoding.
        benchmark::DoNotOptimize(doc.load_buffer(
            text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8));
    }
}

// The presenter's path: the loader hands over a QString.
void BM_ParseAndBuildContentsFromQString(benchmark::State& state) {
    const QString text = QString::fromStdString(corpus().guide);
    XMLConvertor c;
    for (auto _ : state) {
        GuideParseResult r = parseGuide(text);
        benchmark::DoNotOptimize(buildContents(*r.document, c).size());
    }
}

// --- the page
// ---------------------------------------------------------------------------------------------------

void BM_ComposePage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadingPage::compose(std::string_view(corpus().largestHtml), 15, 240));
}

void BM_ComposePageCopy(benchmark::State& state) {
    for (auto _ : state) {
        // A new string each time, so the baseline includes the allocation as well as the copy.
        std::string copy = corpus().largestHtml;
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_ConvertAndComposeSection(benchmark::State& state) {
    XMLConvertor c;
    // Conversion and composition stay in one expression so that a temporary made by the conversion
    // lives until compose has read it through the view.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReadingPage::compose(std::string_view(c.convertXMLToString(corpus().largest)), 15, 240));
}

// The repetitions are needed for the ratios: RatioReporter keeps only the median aggregate, and a
// benchmark run once has none, so its ratio would be left out.
#define BL_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
BL_BENCH(BM_ConvertGuide);
BL_BENCH(BM_QuizConvertGuide);
BL_BENCH(BM_ConvertGuidePlainScan);
BL_BENCH(BM_ConvertLargestSection);
BL_BENCH(BM_ConvertLargestSectionQString);
BL_BENCH(BM_ConvertLargestSectionPlainScan);
BL_BENCH(BM_QuizConvertQuiz);
BL_BENCH(BM_QuizConvertQuizPlainScan);
BL_BENCH(BM_ParseAndBuildContents);
BL_BENCH(BM_ParseAndBuildContentsFromQString);
BL_BENCH(BM_BareParse);
BL_BENCH(BM_ComposePage);
BL_BENCH(BM_ComposePageCopy);
BL_BENCH(BM_ConvertAndComposeSection);

} // namespace

int main(int argc, char** argv) {
    // Must exist before initialize, which asks Qt for the program's folder.
    QCoreApplication app(argc, argv);
    if (!bl::bench::initialize(argc, argv, "bench_convertor"))
        return 1;
    // Besides reporting the sizes, this is the first use of corpus(), so generating and parsing
    // the guide happen here and not inside the first benchmark.
    std::printf("synthetic guide %zu bytes, largest section %zu bytes, quiz %zu bytes\n",
                corpus().guide.size(), corpus().largest.size(), corpus().quiz.size());
    // The names must match the registered functions exactly; a ratio whose benchmark was renamed
    // or filtered out is skipped without a message. With a bar of 1.3, 1,250 µs against 1,000 µs
    // prints 1.25x and "within", while 1,400 µs prints "OVER".
    const bl::bench::Ratio ratios[] = {
        {"normal conversion, whole guide / plain tag scan", "BM_ConvertGuide", "BM_ConvertGuidePlainScan",
         10},
        {"quiz conversion, whole guide / plain tag scan", "BM_QuizConvertGuide", "BM_ConvertGuidePlainScan",
         10},
        {"normal conversion, largest section / plain tag scan", "BM_ConvertLargestSection",
         "BM_ConvertLargestSectionPlainScan", 10},
        {"  the same from and to QString / plain tag scan", "BM_ConvertLargestSectionQString",
         "BM_ConvertLargestSectionPlainScan", 0},
        {"quiz conversion, the quiz / plain tag scan", "BM_QuizConvertQuiz", "BM_QuizConvertQuizPlainScan",
         10},
        {"parse and build the contents / bare pugixml parse", "BM_ParseAndBuildContents", "BM_BareParse",
         1.3},
        {"  the same from a QString / bare pugixml parse", "BM_ParseAndBuildContentsFromQString",
         "BM_BareParse", 0},
        {"page composition, largest section / copy of its HTML", "BM_ComposePage", "BM_ComposePageCopy", 0},
        {"convert and compose, largest section / plain tag scan", "BM_ConvertAndComposeSection",
         "BM_ConvertLargestSectionPlainScan", 0},
    };
    // The verdicts are only printed; a ratio over its bar does not change the exit code.
    bl::bench::runAndReport(ratios);
    return 0;
}
