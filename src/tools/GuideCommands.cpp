// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"
#include "convertor/GuideChecks.h"
#include "convertor/ReadingPage.h"
#include "convertor/XMLConvertor.h"
#include "utils/GuideFiles.h"
#include "viewpresenters/GuideDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The whole file, or nullopt after saying why on standard error.
std::optional<QByteArray> readFile(const QString& path) {
    QFile f(path);
    if (!f.exists()) {
        std::fprintf(stderr, "brightleaf-guide: %s: no such file\n", qPrintable(path));
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "brightleaf-guide: %s: cannot read: %s\n", qPrintable(path),
                     qPrintable(f.errorString()));
        return std::nullopt;
    }
    return f.readAll();
}

void fail(const QString& message) {
    std::fprintf(stderr, "brightleaf-guide: %s\n", qPrintable(message));
}

int usage(const char* text) {
    std::fprintf(stderr, "usage: brightleaf-guide %s\n", text);
    return 2;
}

void writeOut(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::string jsonString(const QString& s) {
    std::string out = "\"";
    for (const char c : s.toStdString()) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// A guide read and parsed, or nullopt after saying why on standard error.
struct LoadedGuide {
    QByteArray bytes;
    bl::GuideDocumentPtr document;
    bl::GuideContents contents;
};

std::optional<LoadedGuide> loadGuide(const QString& path, bl::XMLConvertor& converter) {
    std::optional<QByteArray> bytes = readFile(path);
    if (!bytes)
        return std::nullopt;
    bl::GuideParseResult parsed =
        bl::parseGuide(std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())));
    if (!parsed.document) {
        fail(QStringLiteral("%1: not well-formed XML: %2").arg(path, parsed.error));
        return std::nullopt;
    }
    LoadedGuide guide{*bytes, parsed.document, bl::buildContents(*parsed.document, converter)};
    return guide;
}

std::optional<int> parseInt(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The converter's output for one entry, or nullopt after saying why.
std::optional<std::string> entryHtml(const QString& path, const QString& indexText,
                                     bl::XMLConvertor& converter, bool* usageError) {
    // Any whole number is a well-formed index, also one too large for an int: that one is out of range.
    bool isNumber = false;
    const qlonglong index = indexText.toLongLong(&isNumber);
    if (!isNumber) {
        *usageError = true;
        return std::nullopt;
    }
    std::optional<LoadedGuide> guide = loadGuide(path, converter);
    if (!guide)
        return std::nullopt;
    const bl::ContentsEntry* entry =
        index >= 0 && index < guide->contents.size() ? guide->contents.at(static_cast<int>(index)) : nullptr;
    if (!entry) {
        fail(QStringLiteral("%1: index %2 out of range (the guide has %3 entries, 0 to %4)")
                 .arg(path)
                 .arg(index)
                 .arg(guide->contents.size())
                 .arg(guide->contents.size() - 1));
        return std::nullopt;
    }
    return bl::isQuizLabel(entry->label) ? converter.convertQuizXMLToString(entry->data)
                                         : converter.convertXMLToString(entry->data);
}

} // namespace

int runToc(const QStringList& args) {
    if (args.size() != 1)
        return usage("toc FILE");
    bl::XMLConvertor converter;
    std::optional<LoadedGuide> guide = loadGuide(args[0], converter);
    if (!guide)
        return 1;
    std::string out = "[";
    for (int i = 0; i < guide->contents.size(); ++i) {
        out += i ? ",\n  " : "\n  ";
        out += "{\"index\": " + std::to_string(i) + ", \"list\": \"" + guide->contents.listOf(i) +
               "\", \"label\": " + jsonString(guide->contents.at(i)->label) + "}";
    }
    out += guide->contents.size() ? "\n]\n" : "]\n";
    writeOut(out);
    return 0;
}

int runHtml(const QStringList& args) {
    if (args.size() != 2)
        return usage("html FILE INDEX");
    bl::XMLConvertor converter;
    bool usageError = false;
    const std::optional<std::string> html = entryHtml(args[0], args[1], converter, &usageError);
    if (usageError)
        return usage("html FILE INDEX (INDEX is a whole number)");
    if (!html)
        return 1;
    writeOut(*html);
    return 0;
}

int runPage(const QStringList& args) {
    const char* const text = "page FILE INDEX [--font N] [--dpi 160|240|320]";
    QStringList positional;
    int font = 15;
    int dpi = 160;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--font") || a == QLatin1String("--dpi")) {
            if (i + 1 >= args.size())
                return usage(text);
            const std::optional<int> v = parseInt(args[++i]);
            if (a == QLatin1String("--font")) {
                if (!v || *v <= 0)
                    return usage(text);
                font = *v;
            } else {
                if (!v || (*v != 160 && *v != 240 && *v != 320))
                    return usage(text);
                dpi = *v;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage(text);
        } else {
            positional.append(a);
        }
    }
    if (positional.size() != 2)
        return usage(text);
    bl::XMLConvertor converter;
    bool usageError = false;
    const std::optional<std::string> html = entryHtml(positional[0], positional[1], converter, &usageError);
    if (usageError)
        return usage(text);
    if (!html)
        return 1;
    writeOut(bl::ReadingPage::compose(*html, font, dpi));
    return 0;
}

int runValidate(const QStringList& args) {
    if (args.isEmpty())
        return usage("validate FILE...");
    int problems = 0;
    int warnings = 0;
    int badFiles = 0;
    for (const QString& path : args) {
        const QStringList found = bl::guidecheck::checkFile(path);
        int here = 0;
        for (const QString& p : found) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(p));
            if (p.startsWith(QLatin1String(bl::guidecheck::WARNING)))
                ++warnings;
            else
                ++here;
        }
        problems += here;
        badFiles += here ? 1 : 0;
    }
    std::printf("%lld file(s) checked, %d with problems, %d problem(s), %d warning(s)\n",
                static_cast<long long>(args.size()), badFiles, problems, warnings);
    return problems ? 1 : 0;
}

int runName(const QStringList& args) {
    if (args.size() != 1) {
        std::fputs("usage: brightleaf-guide name GUIDE_PATH\n", stderr);
        return 2;
    }
    std::printf("%s\n", qPrintable(bl::GuideFiles::storedName(args.first())));
    return 0;
}
