// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/CatalogueItem.h"
#include "utils/LifeToken.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace bl {

class Brightleaf;
class SearchViewPresentor;

// Opens one guide, named by its guide path, as soon as the app has started, as if the user had chosen it by
// title on the product tab's first screen: the table of contents over that screen, or the no-connection
// alert on it. The guide is looked up in the search index, the one list of every guide the app can find.
class OpenAtStart : public QObject {
    Q_OBJECT
public:
    static inline const QString BACK = QStringLiteral("Title");

    // Made after the shell's pre-initialisation: the index's address follows the device's system, and the
    // product tab must exist. Starts reading the index at once; the guide opens when both the index has been
    // read and the splash screen has gone (application complete, first screen shown), whichever comes last.
    OpenAtStart(Brightleaf& app, QString guidePath, QObject* parent = nullptr);
    ~OpenAtStart() override;

    QString guidePath() const { return path_; }

signals:
    // The index lists no guide of that path: nothing opens and the app goes on as usual.
    void notFound(const QString& guidePath);

private:
    void indexRead();
    void openWhenReady();

    Brightleaf& app_;
    QString path_;
    std::unique_ptr<SearchViewPresentor> index_;
    std::optional<CatalogueItem> item_;
    bool done_ = false;
    LifeToken life_;
};

} // namespace bl
