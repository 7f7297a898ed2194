// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewpresenters/TocViewPresentor.h"

#include "app/Services.h"
#include "convertor/XMLConvertor.h"
#include "platform/TextLoader.h"

#include <QVariantMap>

namespace bl {

TocViewPresentor::TocViewPresentor(Services& services, QObject* parent)
    : BaseViewPresenter(parent), services_(services) {}

TocViewPresentor::~TocViewPresentor() = default;

XMLConvertor& TocViewPresentor::converter() {
    if (!converter_)
        converter_ = std::make_unique<XMLConvertor>();
    return *converter_;
}

void TocViewPresentor::loadData(const QString& text, bool isCompleteUrl, bool isAsset) {
    rememberState();
    setState(QString::fromLatin1(LOADING));

    QString address;
    if (isCompleteUrl)
        address = text; // a stored guide file's file:// address
    else if (!isAsset)
        address = services_.config().SERVER_ROOT + text;
    else
        address = services_.config().assetUrl(QStringLiteral("offline/") + text);

    services_.textLoader().load(address, life_.guard([this](const TextResult& result) {
        if (result.ok)
            loaded(result.utf8);
        else
            failed();
    }));
}

void TocViewPresentor::loaded(const QByteArray& utf8) {
    GuideParseResult parsed =
        parseGuide(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!parsed.document) {
        // Text that does not parse is a failed load too: the screen shows its error panel rather than
        // spinning for ever.
        failed();
        return;
    }
    setData(std::move(parsed.document));
    restoreState();
}

void TocViewPresentor::failed() {
    services_.config().startUrlMonitor();
    setState(QString::fromLatin1(ERROR));
}

void TocViewPresentor::setData(GuideDocumentPtr document) {
    document_ = std::move(document);
    if (document_)
        populateModel();
    emit dataPopulated();
}

void TocViewPresentor::populateModel() {
    GuideContents built = buildContents(*document_, converter());
    const bool announce = hasPropertyChangeObservers();
    const bool wasSet = listsDocument_ != nullptr;
    listsDocument_ = document_;

    auto replace = [&](ContentsList GuideContents::*list, const char* name, int oldFirst, int newFirst,
                       auto signal) {
        QVariant oldRows;
        if (announce && wasSet)
            oldRows = rows(contents_.*list, oldFirst);
        contents_.*list = std::move(built.*list);
        if (announce)
            notifyPropertyChange(QString::fromLatin1(name), oldRows, rows(contents_.*list, newFirst));
        emit(this->*signal)();
    };
    // Section indexes of the later lists depend on the sizes of the earlier ones, old and new alike.
    const int oldToc = static_cast<int>(contents_.toc.size());
    const int oldSummary = static_cast<int>(contents_.summaryList.size());
    const int newToc = static_cast<int>(built.toc.size());
    const int newSummary = static_cast<int>(built.summaryList.size());
    replace(&GuideContents::toc, "toc", 0, 0, &TocViewPresentor::tocChanged);
    replace(&GuideContents::summaryList, "summaryList", oldToc, newToc,
            &TocViewPresentor::summaryListChanged);
    replace(&GuideContents::otherList, "otherList", oldToc + oldSummary, newToc + newSummary,
            &TocViewPresentor::otherListChanged);
}

QString TocViewPresentor::labelAt(int sectionIndex) const {
    const ContentsEntry* e = contents_.at(sectionIndex);
    return e ? e->label : QString();
}

QVariantList TocViewPresentor::rows(const ContentsList& list, int firstIndex) {
    QVariantList out;
    out.reserve(static_cast<qsizetype>(list.size()));
    int index = firstIndex;
    for (const ContentsEntry& e : list)
        out.append(QVariantMap{{QStringLiteral("label"), e.label}, {QStringLiteral("index"), index++}});
    return out;
}

} // namespace bl
