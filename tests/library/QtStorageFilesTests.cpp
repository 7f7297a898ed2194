// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt storage files on a real folder.
#include "LibraryTestSupport.h"
#include "qt/QtStorageFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(QtStorageFilesTest, WritesReplaceWholeFilesAndAnswerLaterInCallOrder) {
    QTemporaryDir dir;
    QtStorageFiles storage(dir.path() + QStringLiteral("/"));
    EXPECT_EQ(storage.storageDirectory(), QDir::toNativeSeparators(dir.path()));
    EXPECT_FALSE(storage.exists(QStringLiteral("a.blf")));

    std::vector<std::pair<int, bool>> answers;
    QThread* const ui = QThread::currentThread();
    constexpr int N = 40;
    for (int i = 0; i < N; ++i) {
        const QByteArray content = QByteArray::number(i).repeated(20000 + i);
        storage.write(QStringLiteral("a.blf"), content, [&, i](bool ok) {
            EXPECT_EQ(QThread::currentThread(), ui);
            answers.emplace_back(i, ok);
        });
    }
    storage.remove(QStringLiteral("b.blf"), [&](bool ok) { answers.emplace_back(-1, ok); });
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    ASSERT_TRUE(waitFor([&] { return static_cast<int>(answers.size()) == N + 1; }));
    for (int i = 0; i < N; ++i)
        EXPECT_EQ(answers[i], std::make_pair(i, true));
    EXPECT_EQ(answers[N], std::make_pair(-1, false)) << "nothing to delete";
    EXPECT_EQ(readFile(dir.filePath("a.blf")), QByteArray::number(N - 1).repeated(20000 + N - 1));
    EXPECT_TRUE(storage.exists(QStringLiteral("a.blf")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.blf"}) << "no temporary file left";

    bool removed = false;
    storage.remove(QStringLiteral("a.blf"), [&](bool ok) { removed = ok; });
    ASSERT_TRUE(waitFor([&] { return removed; }));
    EXPECT_FALSE(storage.exists(QStringLiteral("a.blf")));
}

TEST(QtStorageFilesTest, NamesWithAFolderPartAreRefused) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("inner"));
    QtStorageFiles storage(dir.filePath(QStringLiteral("inner")));
    const QString names[] = {"", ".", "..", "../escape.blf", "sub/x.blf", "..\\x.blf", "/tmp/abs.blf"};
    int answered = 0;
    for (const QString& n : names) {
        EXPECT_FALSE(storage.exists(n)) << n.toStdString();
        storage.write(n, "x", [&, n](bool ok) {
            EXPECT_FALSE(ok) << n.toStdString();
            ++answered;
        });
        storage.remove(n, [&, n](bool ok) {
            EXPECT_FALSE(ok) << n.toStdString();
            ++answered;
        });
    }
    ASSERT_TRUE(waitFor([&] { return answered == 2 * static_cast<int>(std::size(names)); }));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("escape.blf"))));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("inner"))).isEmpty());
}

TEST(QtStorageFilesTest, AWriteIntoAMissingFolderFails) {
    QTemporaryDir dir;
    QtStorageFiles gone(dir.filePath(QStringLiteral("no-such-folder")));
    bool answered = false, result = true;
    gone.write(QStringLiteral("a.blf"), "x", [&](bool ok) {
        result = ok;
        answered = true;
    });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_FALSE(result);
}

TEST(QtStorageFilesTest, AWriteRefusedByTheFolderKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    QTemporaryDir dir;
    bool answered = false, result = true;
    QtStorageFiles storage(dir.path());
    QFile old(dir.filePath("a.blf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    answered = false;
    storage.write(QStringLiteral("a.blf"), "new content", [&](bool ok) {
        result = ok;
        answered = true;
    });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(result);
    EXPECT_EQ(readFile(dir.filePath("a.blf")), QByteArray("old content"));
}
