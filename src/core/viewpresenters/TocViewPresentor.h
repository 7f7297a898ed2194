// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "utils/LifeToken.h"
#include "viewpresenters/BaseViewPresenter.h"
#include "viewpresenters/GuideDocument.h"

#include <QVariantList>
#include <memory>

namespace bl {

class Services;
class XMLConvertor;

// Loads a guide document for the table-of-contents screen and derives its three contents lists.
class TocViewPresentor : public BaseViewPresenter {
    Q_OBJECT
    // For QML: each list as rows of {label, index}, index being the entry's section index.
    Q_PROPERTY(QVariantList toc READ tocRows NOTIFY tocChanged)
    Q_PROPERTY(QVariantList summaryList READ summaryRows NOTIFY summaryListChanged)
    Q_PROPERTY(QVariantList otherList READ otherRows NOTIFY otherListChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY dataPopulated)
public:
    static constexpr const char* DATA_POPULATED = "dataPopulated";

    explicit TocViewPresentor(Services& services, QObject* parent = nullptr);
    ~TocViewPresentor() override;

    // text: a guide path, or a complete address when isCompleteUrl; isAsset reads the guide from the app's
    // own assets. The result arrives later.
    Q_INVOKABLE void loadData(const QString& text, bool isCompleteUrl = false, bool isAsset = false);

    // Setting a document (from a load or a cached one) rebuilds the lists and emits dataPopulated; setting
    // none builds nothing and still emits it.
    void setData(GuideDocumentPtr document);
    const GuideDocumentPtr& data() const { return document_; }
    // The loaded document, for writing it back to a stored guide file; nullptr before a load has finished.
    const pugi::xml_document* document() const { return document_.get(); }
    bool hasData() const { return document_ != nullptr; }

    const ContentsList& toc() const { return contents_.toc; }
    const ContentsList& summaryList() const { return contents_.summaryList; }
    const ContentsList& otherList() const { return contents_.otherList; }
    const GuideContents& contents() const { return contents_; }
    // The reading sequence: toc, summaryList and otherList joined.
    Q_INVOKABLE int sectionCount() const { return contents_.size(); }
    const ContentsEntry* entryAt(int sectionIndex) const { return contents_.at(sectionIndex); }
    Q_INVOKABLE QString labelAt(int sectionIndex) const;

    QVariantList tocRows() const { return rows(contents_.toc, 0); }
    QVariantList summaryRows() const {
        return rows(contents_.summaryList, static_cast<int>(contents_.toc.size()));
    }
    QVariantList otherRows() const {
        return rows(contents_.otherList,
                    static_cast<int>(contents_.toc.size() + contents_.summaryList.size()));
    }

    // The converter this presenter uses for headings, made at first need.
    XMLConvertor& converter();

signals:
    void dataPopulated();
    void tocChanged();
    void summaryListChanged();
    void otherListChanged();

private:
    static QVariantList rows(const ContentsList& list, int firstIndex);
    void populateModel();
    void loaded(const QByteArray& utf8);
    void failed();

    Services& services_;
    GuideDocumentPtr document_;
    // The document the lists point into; kept while the lists exist, even after data is set to none.
    GuideDocumentPtr listsDocument_;
    GuideContents contents_;
    std::unique_ptr<XMLConvertor> converter_;
    LifeToken life_;
};

} // namespace bl
