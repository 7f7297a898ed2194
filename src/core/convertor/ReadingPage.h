// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace bl {

// The complete HTML page the reading screen hands to its web view: a small style sheet, the quiz script, the
// hidden bookmark marker as the body's first child, then the converted section.
class ReadingPage {
public:
    static const char* const RIBBON_20x28_BASE64; // DPI class 160
    static const char* const RIBBON_39x55_BASE64; // DPI classes 240 and 320

    // The style sheet and the script, exactly as every page carries them.

    // The marker picture as a data address, and the marker element, for a DPI class.
    static std::string markerSource(int dpiClass);
    static std::string markerElement(int dpiClass);

    // The page around a section's HTML; fontSize in points, dpiClass 160, 240 or 320.
    static std::string compose(std::string_view sectionHtml, int fontSize, int dpiClass);
    static QString compose(const QString& sectionHtml, int fontSize, int dpiClass);

    // Statements the screen runs in the loaded page.
    static QString showMarkerStatement();
    static QString hideMarkerStatement();
    static QString fontSizeStatement(int fontSize);
    // A statement as a "javascript:" address; the trailing void keeps the page from being replaced by the
    // statement's value.
    static QString javascriptAddress(const QString& statement);
};

} // namespace bl
