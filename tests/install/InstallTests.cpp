// SPDX-License-Identifier: GPL-3.0-or-later
// The build tree installed into a fresh prefix, and the installed app run from there: proves that the
// programs find their bundled files from their own location (share/brightleaf), not from the source or build
// tree.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace {

// exitCode starts at -1 and keeps it when the program cannot start or runs out of time, so a
// comparison with 0 fails for those runs as well.
struct Outcome {
    int exitCode = -1;
    QString output;
};

// Starts the program, waits for it to end and returns its exit code and text. Standard error is
// merged into the output, so a failed expectation can print everything the program said. QProcess
// buffers that output during the wait, so a talkative child does not block on a full pipe.
Outcome run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Outcome result;
    // A generous bound only so that a hung child cannot hang the suite; no timing is asserted.
    if (!process.waitForFinished(180000)) {
        process.kill();
        // Waits for the killed child to be gone before the QProcess is destroyed.
        process.waitForFinished();
        result.output = QStringLiteral("did not finish: ") + process.errorString();
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAll());
    // exitCode() means something only after a normal exit, so a crash is reported as -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

class Installed : public ::testing::Test {
protected:
    // Installs once for the whole suite, because every test only reads the installed tree. The
    // result goes into statics instead of being asserted here, and SetUp() then checks it before
    // each test.
    static void SetUpTestSuite() {
        prefix_ = new QTemporaryDir;
        ASSERT_TRUE(prefix_->isValid());
        const Outcome install = run(QStringLiteral(BRIGHTLEAF_CMAKE_COMMAND),
                                    {QStringLiteral("--install"), QStringLiteral(BRIGHTLEAF_BINARY_DIR),
                                     QStringLiteral("--prefix"), prefix_->path()});
        installOutput_ = new QString(install.output);
        installed_ = install.exitCode == 0;
    }
    // Deleting the QTemporaryDir also removes the installed tree from disk.
    static void TearDownTestSuite() {
        delete prefix_;
        delete installOutput_;
    }
    // A fatal failure here keeps the test body from running, so a failed install shows its own
    // output instead of a row of missing files.
    void SetUp() override { ASSERT_TRUE(installed_) << installOutput_->toStdString(); }

    static QString path(const QString& relative) { return QDir(prefix_->path()).filePath(relative); }

    static QTemporaryDir* prefix_;
    static QString* installOutput_;
    static bool installed_;
};

QTemporaryDir* Installed::prefix_ = nullptr;
QString* Installed::installOutput_ = nullptr;
bool Installed::installed_ = false;

TEST_F(Installed, PutsProgramsInBinAndTheirFilesUnderShare) {
    for (const char* program : {"bin/brightleaf", "bin/brightleaf-guide", "bin/brightleaf-social-stub"})
        EXPECT_TRUE(QFileInfo(path(QString::fromLatin1(program))).isExecutable()) << program;
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("share/brightleaf/assets/deployment.ini"))).isFile());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("share/brightleaf/content/brightleaf/assets/xml"))).isDir());
    // The shipped offline guides are links into content/: they must still resolve in the installed tree.
    EXPECT_TRUE(
        QFileInfo(path(QStringLiteral("share/brightleaf/assets/offline/lit/frankenstein/frankenstein.xml")))
            .isFile());
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("bin/assets"))).exists());
    EXPECT_TRUE(
        QFileInfo(path(QStringLiteral("share/applications/org.brightleaf.Brightleaf.desktop"))).isFile());
    EXPECT_TRUE(
        QFileInfo(path(QStringLiteral("share/metainfo/org.brightleaf.Brightleaf.metainfo.xml"))).isFile());
    EXPECT_TRUE(
        QFileInfo(path(QStringLiteral("share/icons/hicolor/scalable/apps/org.brightleaf.Brightleaf.svg")))
            .isFile());
}

TEST_F(Installed, AppRunsFromThePrefixAndSeedsTheShippedGuides) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The folder does not exist yet, so the app has to create it along with its database.
    const QString dataDir = data.filePath(QStringLiteral("fresh"));
    const Outcome app =
        run(path(QStringLiteral("bin/brightleaf")),
            {QStringLiteral("--data-dir"), dataDir, QStringLiteral("--quit-after"), QStringLiteral("3000")});
    ASSERT_EQ(app.exitCode, 0) << app.output.toStdString();
    // A mention of this file anywhere in the merged output fails the test, even when the exit code
    // is 0.
    EXPECT_FALSE(app.output.contains(QStringLiteral("deployment.ini"))) << app.output.toStdString();

    QFile list(path(QStringLiteral("share/brightleaf/assets/catalogs/all_preloaded_items.xml")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // Counts the literal text "<item>", so an opening tag with attributes or inner spaces would
    // not be counted.
    const qsizetype shipped =
        QString::fromUtf8(list.readAll()).count(QRegularExpression(QStringLiteral("<item>")));
    // Without this check an empty list and an empty table would agree, 0 with 0, and the test
    // would pass.
    ASSERT_GT(shipped, 0);

    const QString db = QDir(dataDir).filePath(QStringLiteral("profile.db"));
    ASSERT_TRUE(QFileInfo(db).isFile()) << app.output.toStdString();
    // Opened read-only, so the check cannot create or change the database it looks at.
    SQLite::Database profile(db.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement count(profile, "SELECT COUNT(*) FROM favorites WHERE filename = 'preloaded.blf'");
    ASSERT_TRUE(count.executeStep());
    // One row is needed for each listed item: a list with 12 tags needs exactly 12 rows with this
    // file name.
    EXPECT_EQ(count.getColumn(0).getInt64(), shipped);
}

TEST_F(Installed, ProgramsAnswerVersionAndManualPagesAreInstalled) {
    for (const char* program : {"brightleaf", "brightleaf-guide", "brightleaf-social-stub"}) {
        const QString name = QString::fromLatin1(program);
        const Outcome version = run(path(QStringLiteral("bin/") + name), {QStringLiteral("--version")});
        EXPECT_EQ(version.exitCode, 0) << program << version.output.toStdString();
        // The version may stand inside a longer line, but it must be the one this test was
        // compiled with.
        EXPECT_TRUE(version.output.contains(QStringLiteral(BRIGHTLEAF_VERSION)))
            << program << version.output.toStdString();
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("share/man/man1/") + name + QStringLiteral(".1"))).isFile())
            << program;
    }
}

} // namespace
