// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/EventLoop.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <pugixml.hpp>

namespace bl::test {

// A small guide with the whitespace that matters: runs between inline elements, line breaks in headings.
inline QString sampleGuide(const QString& title = QStringLiteral("Quiet Hills")) {
    return QString::fromUtf8(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<book id=\"g1\"><frontmatter><title>%1</title></frontmatter>\n"
               "  <context><headchapter>Context</headchapter><bodytext>The <italic>hills</italic> are "
               "<smallcaps>quiet</smallcaps> &amp; \xe2\x80\x99old\xe2\x80\x99.</bodytext></context>\n"
               "  <summary><section><headchapter>Chapter 1\n  </headchapter><bodytext> a "
               "</bodytext></section>"
               "<section><heada>Chapters <italic>2</italic>\nand 3</heada></section></summary>\n"
               "  <quizandbib><quiz><q>?</q></quiz><bibliography/></quizandbib>\n"
               "</book>\n")
        .arg(title);
}

inline bool parseGuide(pugi::xml_document& doc, const QByteArray& bytes) {
    return doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                           pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
}

} // namespace bl::test
