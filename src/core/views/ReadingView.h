// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/WebView.h"
#include "utils/Timing.h"
#include "views/TocData.h"
#include "views/View.h"

#include <QRect>
#include <QString>
#include <memory>

namespace bl {

class SQLManager;
class XMLConvertor;

// The text size of every reading screen, for the whole run; never stored.
struct ReadingFontSize {
    explicit ReadingFontSize(Services&) {}
    int value = 15;
};

// One section of a guide at a time in a web view: stepping through the reading sequence, the text size and
// the guide's one bookmark. Each section is converted and its page composed afresh on every step.
class ReadingView : public View {
    Q_OBJECT
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)
    Q_PROPERTY(int sectionIndex READ sectionIndex NOTIFY sectionChanged)
    Q_PROPERTY(int sectionCount READ sectionCount CONSTANT)
    Q_PROPERTY(bool isQuiz READ isQuiz NOTIFY sectionChanged)
    Q_PROPERTY(QString backCaption READ backCaption CONSTANT)
    Q_PROPERTY(bool previousEnabled READ previousEnabled NOTIFY arrowsChanged)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY arrowsChanged)
    Q_PROPERTY(bool bookmarkSelected READ bookmarkSelected NOTIFY bookmarkSelectedChanged)
    Q_PROPERTY(int fontSize READ fontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(bool pageLoading READ pageLoading NOTIFY pageLoadingChanged)
    Q_PROPERTY(bool pageFailed READ pageFailed NOTIFY pageLoadingChanged)
    Q_PROPERTY(QObject* webView READ webViewObject NOTIFY webViewChanged)
    Q_PROPERTY(QRect pageArea READ pageArea NOTIFY pageAreaChanged)
    Q_PROPERTY(int bottomBarHeight READ bottomBarHeight CONSTANT)
public:
    static constexpr int FONT_SIZE_MIN = 5;
    static constexpr int FONT_SIZE_MAX = 50;
    static constexpr int FONT_SIZE_STEP = 5;

    // The moments that decide how much of the screen's bottom the page leaves free.
    enum class Moment { Activation, MenuClosed, MenuOpened };

    explicit ReadingView(const Context& context);
    ~ReadingView() override;

    QString section() const { return section_; }
    int sectionIndex() const { return _index; }
    int sectionCount() const;
    bool isQuiz() const { return isQuiz_; }
    QString backCaption() const;
    bool previousEnabled() const { return leftArrow_; }
    bool nextEnabled() const { return rightArrow_; }
    bool bookmarkSelected() const { return toggleBookmark_; }
    int bookmarkedIndex() const { return bookmarkedIndex_; }
    int fontSize() const;
    bool pageLoading() const { return pageLoading_; }
    // The web view could not show the section's page (the reader can still step on or go back).
    bool pageFailed() const { return pageFailed_; }
    QRect pageArea() const { return pageArea_; }
    // The controls' bar fills what the page leaves at the bottom when no banner is shown.
    int bottomBarHeight() const;
    WebView* webView() const { return webView_.get(); }

    // The reading sequence: toc, then summaryList, then otherList.
    static const ContentsEntry* getChapter(const GuideContents& contents, int index);
    // The first position whose entry has this content; 0 when none has.
    static int getIndexOfSection(const GuideContents& contents, const std::vector<pugi::xml_node>& xml);
    // Pixels the page leaves at the bottom of the screen, by DPI class and moment.
    static int reserveFor(int dpiClass, Moment moment);

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void smaller() { changeFontSize(-FONT_SIZE_STEP); }
    Q_INVOKABLE void larger() { changeFontSize(FONT_SIZE_STEP); }
    // The bookmark toggle was tapped: it flips, then the bookmark follows it.
    Q_INVOKABLE void toggleBookmark();
    Q_INVOKABLE void goBack();
    // The look reports the screen's size: its width, its height below the action bar and the bar's height.
    Q_INVOKABLE void setScreenGeometry(int width, int height, int actionBarHeight);

    void menuKey() override;
    bool backKey() override;
    bool hidesTabBar() const override { return true; }

signals:
    void sectionChanged();
    void arrowsChanged();
    void bookmarkSelectedChanged();
    void fontSizeChanged();
    void pageLoadingChanged();
    void webViewChanged();
    void pageAreaChanged();

protected:
    void onActivate() override;
    void onDeactivate() override;
    // The reading screen has no alerts of its own.
    bool backKeyClosesDialog() const override { return false; }

private:
    QObject* webViewObject() const;
    void showSection();
    void onPageLoaded(bool ok);
    void onBookmarkLoaded();
    void onBookmarkPressed();
    void changeFontSize(int delta);
    void placeWebView(Moment moment);
    void showBanner();
    void setArrows(bool left, bool right);
    void setToggle(bool selected);
    void setPageLoading(bool loading, bool failed = false);
    void runStatement(const QString& statement);

    SQLManager& sql_;
    XMLConvertor& _xmlConvertor;
    ReadingFontSize& _fontSize;
    TocDataPtr td_;
    QString url_;
    int _index = 0;
    int bookmarkedIndex_ = -1;
    bool isQuiz_ = false;
    QString section_;
    bool leftArrow_ = true;
    bool rightArrow_ = true;
    bool toggleBookmark_ = false;
    bool pageLoading_ = false;
    bool pageFailed_ = false;
    std::unique_ptr<WebView> webView_;
    Moment moment_ = Moment::Activation;
    int screenWidth_ = 0;
    int screenHeight_ = 0; // below the action bar
    int actionBarHeight_ = 0;
    QRect pageArea_;
    TimingSpan sectionTiming_;
    LifeToken activation_; // renewed at each deactivation, so a late page load of an old view is dropped
};

} // namespace bl
