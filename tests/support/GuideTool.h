// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TestServices.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace bl::test {

struct ToolRun {
    int exit = -1; // -1: did not finish; -2: crashed
    QByteArray out;
    QString err;
};

// Runs the built brightleaf-guide as a user would.
inline ToolRun runGuideTool(const QStringList& args) {
    QProcess p;
    p.start(binaryDir() + QStringLiteral("/bin/brightleaf-guide"), args);
    ToolRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace bl::test
