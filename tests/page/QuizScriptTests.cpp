// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz script in a real browser engine: pages composed from guide quizzes, answers chosen as a reader
// would, then scored and reset.
#include "convertor/ReadingPage.h"
#include "convertor/XMLConvertor.h"
#include "support/TestServices.h"
#include "viewpresenters/GuideDocument.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <gtest/gtest.h>
#include <memory>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString GREEN = QStringLiteral("rgb(197, 244, 200)");
const QString RED = QStringLiteral("rgb(241, 204, 205)");
const QString CLEAR = QStringLiteral("transparent");

// A page in the engine, with blocking helpers; each wait is bounded so a broken page fails instead of
// hanging.
class Browser {
public:
    bool show(const QString& html) {
        QEventLoop loop;
        bool ok = false;
        auto c = QObject::connect(&page_, &QWebEnginePage::loadFinished, &loop, [&](bool r) {
            ok = r;
            loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        page_.setHtml(html);
        loop.exec();
        QObject::disconnect(c);
        return ok;
    }

    QVariant js(const QString& script) {
        auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
        QEventLoop loop;
        QPointer<QEventLoop> guard(&loop);
        page_.runJavaScript(script, [state, guard](const QVariant& v) {
            *state = {true, v};
            if (guard)
                guard->quit();
        });
        if (!state->first) {
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        EXPECT_TRUE(state->first) << "no answer from the page to: " << script.toStdString();
        return state->second;
    }

    QWebEnginePage& page() { return page_; }

private:
    QWebEnginePage page_;
};

// Everything a reader can see of the quiz, as one JSON object.
const char* const SNAPSHOT = R"((function() {
  var out = {radios: [], colours: {}, display: {}};
  var radios = document.querySelectorAll('input[type=radio]');
  for (var i = 0; i < radios.length; i++)
    out.radios.push({name: radios[i].name, value: radios[i].value, checked: radios[i].checked, disabled: radios[i].disabled});
  var blocks = document.querySelectorAll('[id^="LANS."]');
  for (var i = 0; i < blocks.length; i++) out.colours[blocks[i].id] = blocks[i].style.backgroundColor || blocks[i].style.background;
  ['btn_submit', 'btn_reset', 'results', 'answers'].forEach(function(id) {
    var e = document.getElementById(id);
    out.display[id] = e ? getComputedStyle(e).display : 'absent';
  });
  out.score = document.getElementById('score') ? document.getElementById('score').innerHTML : null;
  out.scrollY = window.scrollY;
  return JSON.stringify(out);
})())";

QJsonObject snapshot(Browser& b) {
    return QJsonDocument::fromJson(b.js(QString::fromLatin1(SNAPSHOT)).toString().toUtf8()).object();
}

std::string quizMarkup(const std::vector<char>& correct) {
    std::string s = "<quiz><headchapter>Quiz</headchapter>\n";
    for (size_t q = 0; q < correct.size(); ++q) {
        s += "<quizitem><quizquestion>" + std::to_string(q + 1) + ". Question?</quizquestion>";
        for (char l : std::string("abcd"))
            s += std::string("<quizanswer") + l + (l == correct[q] ? " correct=\"1\"" : "") + ">Answer " + l +
                 "</quizanswer" + l + ">";
        s += "</quizitem>\n";
    }
    return s + "<answerkeytable>key</answerkeytable></quiz>";
}

QString pageFor(const std::string& quiz) {
    bl::XMLConvertor c;
    return QString::fromStdString(bl::ReadingPage::compose(c.convertQuizXMLToString(quiz), 15, 160));
}

// The quiz of a guide file, through the same steps the reading screen takes.
QString pageFromGuide(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = f.readAll();
    bl::GuideParseResult parsed =
        bl::parseGuide(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    if (!parsed.document)
        return {};
    bl::XMLConvertor c;
    const bl::GuideContents contents = bl::buildContents(*parsed.document, c);
    for (int i = 0; i < contents.size(); ++i)
        if (bl::isQuizLabel(contents.at(i)->label))
            return QString::fromStdString(
                bl::ReadingPage::compose(c.convertQuizXMLToString(contents.at(i)->data), 15, 160));
    return {};
}

void choose(Browser& b, int question, char letter) {
    b.js(QStringLiteral("document.querySelector('input[name=\"ANS.%1\"][value=\"%2\"]').click();")
             .arg(question)
             .arg(QChar::fromLatin1(letter)));
}

QString scoreText(int right, int of, int percent) {
    return QStringLiteral("<b>You got %1 out of %2 correct.<br>( That's %3%.)</b>")
        .arg(right)
        .arg(of)
        .arg(percent);
}

} // namespace

TEST(QuizScript, ScoresColoursAndResets) {
    Browser b;
    ASSERT_TRUE(b.show(pageFor(quizMarkup({'a', 'b', 'c', 'd'}))));
    QJsonObject s = snapshot(b);
    EXPECT_EQ(s["display"].toObject()["btn_submit"].toString(), QStringLiteral("block"));
    EXPECT_EQ(s["display"].toObject()["btn_reset"].toString(), QStringLiteral("none"));
    EXPECT_EQ(s["display"].toObject()["results"].toString(), QStringLiteral("none"));
    EXPECT_EQ(s["display"].toObject()["answers"].toString(), QStringLiteral("none"));

    choose(b, 1, 'A'); // right
    choose(b, 2, 'B'); // right
    choose(b, 3, 'C'); // right
    choose(b, 4, 'A'); // wrong: D is right
    b.js(QStringLiteral("window.scrollTo(0, 50);"));
    // The reader presses "Check!"; the form must not be submitted (the page would reload).
    b.js(QStringLiteral("document.querySelector('#btn_submit input').click();"));
    s = snapshot(b);
    EXPECT_EQ(s["score"].toString(), scoreText(3, 4, 75));
    const QJsonObject colours = s["colours"].toObject();
    EXPECT_EQ(colours["LANS.1.0"].toString(), GREEN);
    EXPECT_EQ(colours["LANS.1.1"].toString(), CLEAR);
    EXPECT_EQ(colours["LANS.4.3"].toString(), GREEN) << "the right answer is shown even when not chosen";
    EXPECT_EQ(colours["LANS.4.0"].toString(), RED);
    EXPECT_EQ(colours["LANS.4.1"].toString(), CLEAR);
    for (const auto& r : s["radios"].toArray())
        EXPECT_TRUE(r.toObject()["disabled"].toBool());
    EXPECT_EQ(s["display"].toObject()["btn_submit"].toString(), QStringLiteral("none"));
    EXPECT_EQ(s["display"].toObject()["btn_reset"].toString(), QStringLiteral("inline"));
    EXPECT_EQ(s["display"].toObject()["results"].toString(), QStringLiteral("inline"));
    EXPECT_EQ(s["display"].toObject()["answers"].toString(), QStringLiteral("inline"));
    EXPECT_EQ(s["scrollY"].toInt(), 0);

    b.js(QStringLiteral("document.querySelector('#btn_reset input').click();"));
    s = snapshot(b);
    for (const auto& r : s["radios"].toArray()) {
        EXPECT_FALSE(r.toObject()["disabled"].toBool());
        EXPECT_FALSE(r.toObject()["checked"].toBool());
    }
    for (const auto& c : s["colours"].toObject())
        EXPECT_EQ(c.toString(), CLEAR);
    EXPECT_EQ(s["display"].toObject()["btn_submit"].toString(), QStringLiteral("inline"));
    EXPECT_EQ(s["display"].toObject()["btn_reset"].toString(), QStringLiteral("none"));
    EXPECT_EQ(s["display"].toObject()["results"].toString(), QStringLiteral("none"));
    EXPECT_EQ(s["display"].toObject()["answers"].toString(), QStringLiteral("none"));
}

TEST(QuizScript, NothingChosenIsZeroWithEveryRightAnswerGreen) {
    Browser b;
    ASSERT_TRUE(b.show(pageFor(quizMarkup({'b', 'd'}))));
    EXPECT_EQ(b.js(QStringLiteral("scoreTest()")).toBool(), false);
    const QJsonObject s = snapshot(b);
    EXPECT_EQ(s["score"].toString(), scoreText(0, 2, 0));
    const QJsonObject colours = s["colours"].toObject();
    EXPECT_EQ(colours["LANS.1.1"].toString(), GREEN);
    EXPECT_EQ(colours["LANS.2.3"].toString(), GREEN);
    for (auto it = colours.begin(); it != colours.end(); ++it)
        EXPECT_NE(it.value().toString(), RED) << it.key().toStdString();
}

// Halves round upward. 23 of 40 is exactly 57.5%, but 23 / 40 * 100 comes out just below it in doubles.
TEST(QuizScript, ExactHalfPercentRoundsUp) {
    Browser b;
    ASSERT_TRUE(b.show(pageFor(quizMarkup(std::vector<char>(40, 'a')))));
    for (int q = 1; q <= 23; ++q)
        choose(b, q, 'A');
    b.js(QStringLiteral("scoreTest();"));
    EXPECT_EQ(snapshot(b)["score"].toString(), scoreText(23, 40, 58));
}

// A guide quiz without an answer key: 2 of 3 right is 67%, and scoring and resetting go through.
TEST(QuizScript, GuideQuizWithoutAnswerKeyRoundsTwoOfThree) {
    Browser b;
    const QString page =
        pageFromGuide(bl::test::sourceDir() + QStringLiteral("/tests/convertor/golden/tidewater.xml"));
    ASSERT_FALSE(page.isEmpty());
    ASSERT_TRUE(b.show(page));
    choose(b, 1, 'C'); // right
    choose(b, 2, 'D'); // right
    choose(b, 3, 'B'); // wrong
    b.js(QStringLiteral("scoreTest();"));
    QJsonObject s = snapshot(b);
    EXPECT_EQ(s["display"].toObject()["answers"].toString(), QStringLiteral("absent"));
    EXPECT_EQ(s["score"].toString(), scoreText(2, 3, 67));
    EXPECT_EQ(s["colours"].toObject()["LANS.3.1"].toString(), RED);
    b.js(QStringLiteral("resetTest();"));
    s = snapshot(b);
    EXPECT_EQ(s["display"].toObject()["btn_submit"].toString(), QStringLiteral("inline"));
    EXPECT_EQ(s["display"].toObject()["results"].toString(), QStringLiteral("none"));
    EXPECT_FALSE(s["radios"].toArray()[0].toObject()["disabled"].toBool());
}

TEST(QuizScript, GuideQuizWithAnswerKeyShowsTheKeyAfterScoring) {
    Browser b;
    const QString page =
        pageFromGuide(bl::test::sourceDir() + QStringLiteral("/tests/convertor/golden/willowmere.xml"));
    ASSERT_TRUE(b.show(page));
    choose(b, 1, 'B');
    choose(b, 2, 'A');
    b.js(QStringLiteral("scoreTest();"));
    const QJsonObject s = snapshot(b);
    EXPECT_EQ(s["score"].toString(), scoreText(2, 2, 100));
    EXPECT_EQ(s["display"].toObject()["answers"].toString(), QStringLiteral("inline"));
}

TEST(PageStatements, MarkerAndFontSize) {
    Browser b;
    ASSERT_TRUE(
        b.show(QString::fromStdString(bl::ReadingPage::compose(std::string_view("<p>Text</p>"), 15, 240))));
    EXPECT_EQ(b.js(QStringLiteral("document.body.firstChild.id")).toString(), QStringLiteral("bookmark"));
    EXPECT_EQ(
        b.js(QStringLiteral("getComputedStyle(document.getElementById('bookmark')).display")).toString(),
        QStringLiteral("none"));
    EXPECT_EQ(b.js(QStringLiteral("document.getElementById('bookmark').naturalWidth")).toInt(), 39);
    EXPECT_EQ(b.js(QStringLiteral("document.body.style.fontSize")).toString(), QStringLiteral("15pt"));

    b.js(bl::ReadingPage::showMarkerStatement());
    EXPECT_EQ(b.js(QStringLiteral("document.getElementById('bookmark').style.display")).toString(),
              QStringLiteral("inline"));
    b.js(bl::ReadingPage::hideMarkerStatement());
    EXPECT_EQ(b.js(QStringLiteral("document.getElementById('bookmark').style.display")).toString(),
              QStringLiteral("none"));
    b.js(bl::ReadingPage::fontSizeStatement(21));
    EXPECT_EQ(b.js(QStringLiteral("document.body.style.fontSize")).toString(), QStringLiteral("21pt"));
    // the same statements as the "javascript:" addresses the screen loads into the web view
    b.page().setUrl(QUrl(bl::ReadingPage::javascriptAddress(bl::ReadingPage::showMarkerStatement())));
    b.page().setUrl(QUrl(bl::ReadingPage::javascriptAddress(bl::ReadingPage::fontSizeStatement(12))));
    EXPECT_EQ(b.js(QStringLiteral("document.body.style.fontSize")).toString(), QStringLiteral("12pt"));
    EXPECT_EQ(b.js(QStringLiteral("document.getElementById('bookmark').style.display")).toString(),
              QStringLiteral("inline"));
    // the page in a page without a quiz: the buttons' functions exist and do no harm
    EXPECT_EQ(b.js(QStringLiteral("scoreTest()")).toBool(), false);
    b.js(QStringLiteral("resetTest(); hideShowItem('nothing', 'none');"));
    EXPECT_EQ(b.js(QStringLiteral("document.body.innerText.trim()")).toString(), QStringLiteral("Text"));
}
