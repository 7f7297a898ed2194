// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/CatalogueItemList.h"
#include "views/BannerListView.h"

#include <memory>

namespace bl {

// The titles of one author, from the subject's catalogue or from the whole search index, in the order given.
class TitlesByAuthorView : public BannerListView {
    Q_OBJECT
    Q_PROPERTY(QString backCaption READ backCaption CONSTANT)
    Q_PROPERTY(bl::CatalogueItemList* list READ list CONSTANT)
public:
    static inline const QString DEFAULT_BACK = QStringLiteral("Search");

    explicit TitlesByAuthorView(const Context& context);

    QString backCaption() const;
    CatalogueItemList* list() const { return list_.get(); }

    Q_INVOKABLE void onRowSelected(int row);
    Q_INVOKABLE void goBack();

protected:
    void onActivate() override;
    void onDeactivate() override { hideBanner(); }

private:
    std::unique_ptr<CatalogueItemList> list_;
};

} // namespace bl
