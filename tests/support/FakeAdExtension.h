// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AdExtension.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace bl::test {

// Records every native call; the test sends status reports by hand with report().
class FakeAdExtension : public AdExtension {
public:
    struct Call {
        QString name;
        QVariantList args;
    };

    bool isAvailable() const override { return available; }
    void call(const QString& name, const QVariantList& args) override { calls.push_back({name, args}); }
    void setStatusListener(StatusListener l) override { listener = std::move(l); }
    bool loadsAds() const override { return loads; }

    void report(const QString& code) {
        if (listener)
            listener(code);
    }
    // The names of the calls so far, in order.
    QStringList names() const {
        QStringList out;
        for (const Call& c : calls)
            out << c.name;
        return out;
    }
    int count(const QString& name) const {
        int n = 0;
        for (const Call& c : calls)
            n += c.name == name ? 1 : 0;
        return n;
    }
    void clear() { calls.clear(); }

    bool available = true;
    bool loads = true;
    std::vector<Call> calls;
    StatusListener listener;
};

} // namespace bl::test
