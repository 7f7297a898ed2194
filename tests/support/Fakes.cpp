// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Fakes.h"

namespace bl::test {

TextResult FakeTextLoader::resultFor(const QString& address) const {
    auto it = texts_.find(address);
    if (it == texts_.end())
        return {false, {}, QStringLiteral("not found: ") + address};
    return {true, it->toUtf8(), {}};
}

void FakeTextLoader::load(const QString& address, Done done) {
    requests.append(address);
    if (hold_) {
        held_.emplace_back(address, std::move(done));
        return;
    }
    TextResult result = resultFor(address);
    scheduler_.post([done = std::move(done), result] { done(result); });
}

bool FakeTextLoader::answerNext() {
    if (held_.empty())
        return false;
    auto [address, done] = std::move(held_.front());
    held_.pop_front();
    TextResult result = resultFor(address);
    scheduler_.post([done = std::move(done), result] { done(result); });
    return true;
}

std::unique_ptr<ReachabilityMonitor> FakeReachability::create(const QString& url) {
    auto m = std::make_unique<Monitor>();
    m->url = url;
    made.push_back(m.get());
    return m;
}

void MemoryStorageFiles::write(const QString& name, const QByteArray& content, Done done) {
    writes.append(name);
    const bool ok = !failWrites;
    if (ok)
        files[name] = content;
    else
        files[name] = content.left(content.size() / 2);
    scheduler_.post([done = std::move(done), ok] {
        if (done)
            done(ok);
    });
}

void MemoryStorageFiles::remove(const QString& name, Done done) {
    const bool ok = files.remove(name) > 0;
    scheduler_.post([done = std::move(done), ok] {
        if (done)
            done(ok);
    });
}

} // namespace bl::test
