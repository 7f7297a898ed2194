// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/StorageFiles.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

namespace bl {

// Stored guide files in one folder. Writes and deletes run on one background thread, in call order, so the
// interface never waits for the disk; each completion comes back on the thread that made this object.
// A write goes to a temporary file in the same folder, is synced, then renamed over the name.
class QtStorageFiles : public QObject, public StorageFiles {
    Q_OBJECT
public:
    explicit QtStorageFiles(QString folder, QObject* parent = nullptr);
    // Waits for the writes under way: they are atomic, but a kept guide should not be dropped at exit.
    ~QtStorageFiles() override;

    QString storageDirectory() const override;
    bool exists(const QString& name) const override;
    void write(const QString& name, const QByteArray& content, Done done) override;
    void remove(const QString& name, Done done) override;

    // A plain file name: not empty, no folder part, not "." or "..".
    static bool isPlainName(const QString& name);

private:
    void finish(Done done, bool ok);

    QString folder_;
    QThreadPool pool_;
};

} // namespace bl
