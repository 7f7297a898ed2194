// SPDX-License-Identifier: GPL-3.0-or-later
// brightleaf-social-stub as it is run: its options, its first line, and a login and a post through it.
#include "SocialWorld.h"

#include <QProcess>
#include <QTcpServer>

using namespace bl;
using namespace bl::test;

namespace {

// Runs the built program as a child process and checks it from outside: exit codes and output for
// its options, then a login, a search and a post made by a real client. runToEnd serves runs that
// finish by themselves, while RunningStub keeps a listening one alive for a scope and takes its
// address from the first output line. That address goes into the options of the client under test;
// the SocialWorld beside it lends its network, store and browser walk.
QString stubProgram() {
    return binaryDir() + "/bin/brightleaf-social-stub";
}

struct ProgramRun {
    int code = -1;
    QString out;
    QString err;
};

ProgramRun runToEnd(const QStringList& arguments) {
    QProcess p;
    p.start(stubProgram(), arguments);
    EXPECT_TRUE(p.waitForFinished(20000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The program started and listening; it is stopped when this goes.
class RunningStub {
public:
    explicit RunningStub(const QStringList& arguments) {
        process.start(stubProgram(), arguments);
        // The wait also ends when the process has stopped, so a program that fails at start does
        // not hold the test up; base is then not a usable address.
        EXPECT_TRUE(
            waitFor([this] { return process.canReadLine() || process.state() == QProcess::NotRunning; }));
        base = QString::fromUtf8(process.readLine()).trimmed();
    }
    ~RunningStub() {
        process.kill();
        // Waiting after the kill makes sure the process is gone, and its port with it, before the
        // test goes on.
        process.waitForFinished();
    }
    QProcess process;
    QString base;
};

} // namespace

TEST(SocialStubProgram, OptionsHelpVersionAndMistakes) {
    const ProgramRun help = runToEnd({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--port", "--places", "--posts", "--auto-approve", "--version"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    const ProgramRun version = runToEnd({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.trimmed(), "brightleaf-social-stub 0.99");

    // A command line that cannot be understood exits with 2; a well-formed one whose places file
    // is of no use exits with 1.
    EXPECT_EQ(runToEnd({"--no-such-option"}).code, 2);
    EXPECT_EQ(runToEnd({"--port", "seventy"}).code, 2);
    QTemporaryDir dir;
    QFile notPlaces(dir.filePath("places.json"));
    ASSERT_TRUE(notPlaces.open(QIODevice::WriteOnly));
    // Valid JSON, but without a single place: refused just like a missing file.
    notPlaces.write(R"({"data": []})");
    notPlaces.close();
    for (const QString& places : {dir.filePath("missing.json"), notPlaces.fileName()}) {
        const ProgramRun bad = runToEnd({"--places", places});
        EXPECT_EQ(bad.code, 1);
        EXPECT_TRUE(bad.err.contains(places)) << bad.err.toStdString();
    }
}

TEST(SocialStubProgram, ListensWhereAskedAndServesALoginAndAPost) {
    QTcpServer probe; // a port that was free a moment ago
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    // Closed before the program starts, which could not listen on the port otherwise.
    probe.close();

    // Declared before the stub, so the program is stopped before the folder it writes to is
    // removed.
    QTemporaryDir dir;
    const QString posts = dir.filePath("posts.jsonl");
    RunningStub stub({"--port", QString::number(port), "--auto-approve", "--posts", posts});
    EXPECT_EQ(stub.base, QStringLiteral("http://127.0.0.1:%1").arg(port))
        << "the first line is the base address";

    SocialWorld world; // for its client options against the program's address
    NetworkSocialClient client(&world.network, world.store, world.optionsFor(stub.base));
    client.init(APP_ID, [](auto&&, auto&&) {});
    // No button: with --auto-approve the dialog redirects straight to the answer, and there is no
    // page to press on.
    const LoginOutcome login = world.login(client, QString());
    ASSERT_TRUE(login.result.has_value()) << login.failure.toStdString();

    const GraphOutcome places = world.graph(
        client, "search",
        {{"type", "place"}, {"center", "48.853, 2.3499"}, {"access_token", client.accessToken()}});
    ASSERT_TRUE(places.result.has_value()) << places.failure.toStdString();
    EXPECT_EQ(places.result->toArray().first()["name"].toString(), "Square Jean-XXIII")
        << "the shipped places, nearest the start of the sample track first";

    const GraphOutcome post = world.graph(
        client, "me/checkins",
        {{"access_token", client.accessToken()}, {"place", "104201000000001"}, {"message", "Reading"}},
        "POST");
    ASSERT_TRUE(post.result.has_value()) << post.failure.toStdString();
    QFile f(posts);
    ASSERT_TRUE(waitFor([&] { return f.exists() && f.size() > 0; }));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares the whole file, so it also shows that one line was written and that the access
    // token is not in it.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "{\"message\":\"Reading\",\"place\":\"104201000000001\"}\n");
}
