// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace bl::test {

// Spins the real event loop until done() holds or a generous limit passes; the limit only guards against a
// hung test, it is not a timing assertion.
template <class F> bool waitFor(F done, int limitMs = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace bl::test
