// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TextLoader.h"

#include <QObject>

class QNetworkAccessManager;

namespace bl {

// Reads http(s) resources through QNetworkAccessManager and local files on a worker thread, so a large guide
// never stalls the screen. Completions arrive on the thread that made the loader.
class NetworkTextLoader : public QObject, public TextLoader {
    Q_OBJECT
public:
    static constexpr int DEFAULT_TIMEOUT_MS = 20000;
    static constexpr int MAX_REDIRECTS = 5;

    explicit NetworkTextLoader(QNetworkAccessManager* network, QObject* parent = nullptr);
    void setTimeout(int ms) { timeoutMs_ = ms; }
    void load(const QString& address, Done done) override;

private:
    void loadFile(const QString& path, Done done);
    void loadNetwork(const QString& address, Done done);

    QNetworkAccessManager* network_;
    int timeoutMs_ = DEFAULT_TIMEOUT_MS;
};

} // namespace bl
