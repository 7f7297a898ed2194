// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/KeychainSecretStore.h"

#include <cstdio>
#include <qt6keychain/keychain.h>

namespace bl {

KeychainSecretStore::KeychainSecretStore(QString service, QObject* parent)
    : QObject(parent), service_(std::move(service)) {}

void KeychainSecretStore::unavailable(const QString& why) {
    if (!std::exchange(available_, false))
        return;
    // The reason comes from the keychain library and names the backend, never the secret.
    std::fprintf(stderr, "brightleaf: no keychain service (%s); a login is kept for this run only\n",
                 qPrintable(why));
}

void KeychainSecretStore::read(const QString& key, Found found) {
    if (!available_) {
        QMetaObject::invokeMethod(
            this, [found = std::move(found)] { found(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(service_, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, job, found = std::move(found)] {
        if (job->error() == QKeychain::NoError)
            return found(job->textData());
        if (job->error() != QKeychain::EntryNotFound)
            unavailable(job->errorString());
        found(std::nullopt);
    });
    job->start();
}

void KeychainSecretStore::write(const QString& key, const QString& secret) {
    if (!available_)
        return;
    auto* job = new QKeychain::WritePasswordJob(service_, this);
    job->setAutoDelete(true);
    // Without this the library would keep the secret in a settings file when the keychain is missing.
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        if (job->error() != QKeychain::NoError)
            unavailable(job->errorString());
    });
    job->start();
}

void KeychainSecretStore::remove(const QString& key) {
    if (!available_)
        return;
    auto* job = new QKeychain::DeletePasswordJob(service_, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
            unavailable(job->errorString());
    });
    job->start();
}

} // namespace bl
