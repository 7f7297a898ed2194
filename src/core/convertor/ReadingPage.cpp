// SPDX-License-Identifier: GPL-3.0-or-later
#include "convertor/ReadingPage.h"

#include "utils/DPIUtil.h"

#include <cstring>

namespace bl {

namespace {

constexpr std::string_view STYLE =
    R"(<style type="text/css">)"
    R"(body{padding:10px 10px 10px 10px;})"
    R"(.dropcaps:first-letter{float:left;font-size:300%;line-height:0.85em;margin-right:0.03em;margin-bottom:-0.25em;})"
    R"(</style>)";

// The quiz script. It depends only on the form the quiz conversion writes: the form "thetest", hidden inputs
// "Q" (question numbers) and "CANS.<q>" (correct letters), radio groups "ANS.<q>", answer blocks
// "LANS.<q>.<i>", and the elements "score", "results", "btn_submit", "btn_reset" and, optionally, "answers".
constexpr std::string_view SCRIPT = R"(<script type="text/javascript">
function scoreTest() {
  var form = document.getElementById("thetest");
  if (!form) return false;
  var questions = form.querySelectorAll('input[name="Q"]');
  var count = 0;
  for (var k = 0; k < questions.length; k++) {
    var q = questions[k].value;
    var key = form.querySelector('input[name="CANS.' + q + '"]');
    var correct = key ? key.value : "";
    var radios = form.querySelectorAll('input[name="ANS.' + q + '"]');
    for (var i = 0; i < radios.length; i++) {
      var radio = radios[i];
      var block = document.getElementById("LANS." + q + "." + i);
      var colour;
      if (radio.value == correct) {
        colour = "#c5f4c8";
        if (radio.checked) count++;
      } else if (radio.checked) {
        colour = "#f1cccd";
      } else {
        colour = "transparent";
      }
      if (block) block.style.background = colour;
      radio.disabled = true;
    }
  }
  // count * 100 first: an exact half such as 23 of 40 stays exact, so Math.round takes it upward.
  var percent = questions.length ? Math.round(count * 100 / questions.length) : 0;
  var score = document.getElementById("score");
  if (score) score.innerHTML = "<b>You got " + count + " out of " + questions.length + " correct.<br/>( That's " + percent + "%.)</b>";
  hideShowItem("btn_submit", "none");
  hideShowItem("btn_reset", "inline");
  hideShowItem("results", "inline");
  hideShowItem("answers", "inline");
  window.scrollTo(0, 0);
  return false;
}
function hideShowItem(name, value) {
  var item = document.getElementById(name);
  if (item) item.style.display = value;
}
function resetTest() {
  var form = document.getElementById("thetest");
  if (!form) return;
  var questions = form.querySelectorAll('input[name="Q"]');
  form.reset();
  for (var k = 0; k < questions.length; k++) {
    var q = questions[k].value;
    var radios = form.querySelectorAll('input[name="ANS.' + q + '"]');
    for (var i = 0; i < radios.length; i++) {
      var block = document.getElementById("LANS." + q + "." + i);
      if (block) block.style.background = "transparent";
      radios[i].checked = false;
      radios[i].disabled = false;
    }
  }
  hideShowItem("btn_submit", "inline");
  hideShowItem("btn_reset", "none");
  hideShowItem("results", "none");
  hideShowItem("answers", "none");
  window.scrollTo(0, 0);
}
</script>)";

constexpr std::string_view VIEWPORT =
    R"(<meta name="viewport" content="user-scalable=no,width=device-width,initial-scale=1.0"/>)";

} // namespace

std::string ReadingPage::markerSource(int dpiClass) {
    std::string src = "data:image/png;base64,";
    src.append(dpiClass == 240 || dpiClass == 320 ? RIBBON_39x55_BASE64 : RIBBON_20x28_BASE64);
    return src;
}

std::string ReadingPage::markerElement(int dpiClass) {
    const int right = DPIUtil::getValueForDPI(dpiClass, {10, 15, 20});
    std::string img = R"(<img id="bookmark" style="z-index:-1;position:absolute;display:none;top:0px;right:)";
    img.append(std::to_string(right));
    img.append(R"(px;" src=")");
    img.append(markerSource(dpiClass));
    img.append(R"("/>)");
    return img;
}

std::string ReadingPage::compose(std::string_view sectionHtml, int fontSize, int dpiClass) {
    const std::string marker = markerElement(dpiClass);
    std::string page;
    page.reserve(sectionHtml.size() + marker.size() + SCRIPT.size() + 512);
    page.append("<html><head>");
    page.append(STYLE);
    page.append(SCRIPT);
    page.append(VIEWPORT);
    page.push_back(' ');
    page.append(R"(<body style="font-size:)");
    page.append(std::to_string(fontSize));
    page.append(R"(pt; ">)");
    page.append(marker);
    page.append(sectionHtml);
    page.append("</body></html>");
    return page;
}

QString ReadingPage::compose(const QString& sectionHtml, int fontSize, int dpiClass) {
    const QByteArray utf8 = sectionHtml.toUtf8();
    const std::string page =
        compose(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), fontSize, dpiClass);
    return QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size()));
}

QString ReadingPage::showMarkerStatement() {
    return QStringLiteral("document.body.firstChild.style.display='inline';");
}

QString ReadingPage::hideMarkerStatement() {
    return QStringLiteral("document.body.firstChild.style.display='none';");
}

QString ReadingPage::fontSizeStatement(int fontSize) {
    return QStringLiteral("document.body.style.fontSize='%1pt';").arg(fontSize);
}

QString ReadingPage::javascriptAddress(const QString& statement) {
    return QStringLiteral("javascript:") + statement + QStringLiteral("void(0);");
}

} // namespace bl
