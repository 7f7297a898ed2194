// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Scheduler.h"
#include "sql/LibraryRecords.h"
#include "utils/LifeToken.h"

#include <QObject>
#include <QString>
#include <memory>

namespace bl {

// The marker of a library row: an invitation to store the guide (`icon`), the storing animation (`progress`)
// or the mark of a stored guide (`text`), exactly one at a time. It holds the row's entry, the very record of
// the shown list, and writes to it once: `progress` 100 when its animation ends.
class DownloadIcon : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString part READ part NOTIFY changed)
    Q_PROPERTY(bool iconVisible READ iconVisible NOTIFY changed)
    Q_PROPERTY(bool progressVisible READ progressVisible NOTIFY changed)
    Q_PROPERTY(bool textVisible READ textVisible NOTIFY changed)
    Q_PROPERTY(int value READ value NOTIFY changed)
    Q_PROPERTY(QString text READ text CONSTANT)
public:
    static inline const QString ICON = QStringLiteral("icon");
    static inline const QString PROGRESS = QStringLiteral("progress");
    static inline const QString TEXT = QStringLiteral("text");
    static inline const QString STORED_TEXT = QStringLiteral("Stored");
    static constexpr int STEP_MS = 100;
    static constexpr int FIRST_VALUE = 5;
    static constexpr int STEP = 10;

    DownloadIcon(Scheduler& scheduler, QObject* parent = nullptr);
    ~DownloadIcon() override;

    // Shows the state of this entry at once; an animation under way stops without touching any record.
    void setData(std::shared_ptr<LibraryEntry> entry);
    const std::shared_ptr<LibraryEntry>& data() const { return entry_; }

    // The storing animation: ten steps of STEP_MS, whatever the network does, then the entry reads as stored.
    void startLoading();

    QString part() const { return part_; }
    bool iconVisible() const { return part_ == ICON; }
    bool progressVisible() const { return part_ == PROGRESS; }
    bool textVisible() const { return part_ == TEXT; }
    int value() const { return value_; }
    QString text() const { return STORED_TEXT; }
    bool isAnimating() const { return pending_ != -1; }

signals:
    void changed();

private:
    void step();
    void cancelStep();
    void show(const QString& part, int value);

    Scheduler& scheduler_;
    std::shared_ptr<LibraryEntry> entry_;
    QString part_ = ICON;
    int value_ = 0;
    int counter_ = FIRST_VALUE;
    Scheduler::TimerId pending_ = -1;
    LifeToken life_;
};

} // namespace bl
