// SPDX-License-Identifier: GPL-3.0-or-later
// The social client's suite: the login page runs in a real browser engine, so it needs a GUI application with
// WebEngine set up before it is made.
#include <QGuiApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS(); // listing needs no browser
    // No test may reach a keychain service, or write into a developer's own: the session bus is pointed at
    // nothing, so the keychain store meets what a bare session gives it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brightleaf-tests-have-no-bus");
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // the engine refuses to run sandboxed as root
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
