// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/KeyValueStore.h"
#include "platform/ReachabilityMonitor.h"
#include "platform/Scheduler.h"
#include "platform/StorageFiles.h"
#include "platform/TextLoader.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

namespace bl::test {

// Answers loads from a table of address -> text, later, on the scheduler. An address that is not in the table
// fails. Every request is recorded.
class FakeTextLoader : public TextLoader {
public:
    explicit FakeTextLoader(Scheduler& scheduler) : scheduler_(scheduler) {}
    void load(const QString& address, Done done) override;

    void serve(const QString& address, const QString& text) { texts_[address] = text; }
    void fail(const QString& address) { texts_.remove(address); }
    // With hold set, requests wait until answer() is called.
    void setHold(bool hold) { hold_ = hold; }
    // Answers the oldest held request from the table (or with a failure).
    bool answerNext();
    int heldCount() const { return static_cast<int>(held_.size()); }

    QStringList requests;

private:
    TextResult resultFor(const QString& address) const;
    Scheduler& scheduler_;
    QHash<QString, QString> texts_;
    bool hold_ = false;
    std::deque<std::pair<QString, Done>> held_;
};

class MemoryKeyValueStore : public KeyValueStore {
public:
    QVariant value(const QString& store, const QString& key) const override {
        return values_.value(store).value(key);
    }
    void setValue(const QString& store, const QString& key, const QVariant& value) override {
        values_[store][key] = value;
    }
    void save(const QString& store) override {
        saved_[store] = values_.value(store);
        saves.append(store);
    }
    // What a restart would see.
    QVariant savedValue(const QString& store, const QString& key) const {
        return saved_.value(store).value(key);
    }
    QStringList saves;

private:
    QHash<QString, QHash<QString, QVariant>> values_;
    QHash<QString, QHash<QString, QVariant>> saved_;
};

// Monitors whose reports the test sends by hand.
class FakeReachability : public ReachabilityMonitorFactory {
public:
    class Monitor : public ReachabilityMonitor {
    public:
        void setListener(Listener l) override { listener = std::move(l); }
        void start() override { ++starts; }
        void report(bool available) {
            if (listener)
                listener(available);
        }
        Listener listener;
        int starts = 0;
        QString url;
    };
    std::unique_ptr<ReachabilityMonitor> create(const QString& url) override;
    std::vector<Monitor*> made; // owned by whoever holds the unique_ptr; valid while it lives
};

// Storage files in memory; writes finish on the scheduler and can be told to fail.
class MemoryStorageFiles : public StorageFiles {
public:
    explicit MemoryStorageFiles(Scheduler& scheduler) : scheduler_(scheduler) {}
    QString storageDirectory() const override { return QStringLiteral("/data/brightleaf"); }
    bool exists(const QString& name) const override { return files.contains(name); }
    void write(const QString& name, const QByteArray& content, Done done) override;
    void remove(const QString& name, Done done) override;

    QMap<QString, QByteArray> files;
    bool failWrites = false;
    QStringList writes;

private:
    Scheduler& scheduler_;
};

} // namespace bl::test
