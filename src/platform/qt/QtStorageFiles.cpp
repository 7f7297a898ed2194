// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtStorageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace bl {

QtStorageFiles::QtStorageFiles(QString folder, QObject* parent)
    : QObject(parent), folder_(QDir(folder).absolutePath()) {
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

QtStorageFiles::~QtStorageFiles() {
    pool_.waitForDone();
}

QString QtStorageFiles::storageDirectory() const {
    return QDir::toNativeSeparators(folder_);
}

bool QtStorageFiles::isPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool QtStorageFiles::exists(const QString& name) const {
    return isPlainName(name) && QFileInfo(QDir(folder_).filePath(name)).isFile();
}

void QtStorageFiles::finish(Done done, bool ok) {
    QMetaObject::invokeMethod(
        this,
        [done = std::move(done), ok] {
            if (done)
                done(ok);
        },
        Qt::QueuedConnection);
}

void QtStorageFiles::write(const QString& name, const QByteArray& content, Done done) {
    if (!isPlainName(name)) {
        finish(std::move(done), false);
        return;
    }
    const QString path = QDir(folder_).filePath(name);
    pool_.start([this, path, content, done = std::move(done)]() mutable {
        QSaveFile file(path);
        // commit() flushes, syncs the temporary file to the disk and renames it over the name.
        const bool ok =
            file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
        if (!ok)
            file.cancelWriting();
        finish(std::move(done), ok);
    });
}

void QtStorageFiles::remove(const QString& name, Done done) {
    if (!isPlainName(name)) {
        finish(std::move(done), false);
        return;
    }
    const QString path = QDir(folder_).filePath(name);
    pool_.start(
        [this, path, done = std::move(done)]() mutable { finish(std::move(done), QFile::remove(path)); });
}

} // namespace bl
