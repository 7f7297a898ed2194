// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/SecretStore.h"

#include <QObject>

namespace bl {

// Secrets in the system's keychain (Secret Service or KWallet on Linux, the Keychain on Apple systems, the
// credential store on Windows). Where none is running, as in a bare session, it says so once on standard
// error and keeps nothing: whoever holds the secret keeps it for this run only. It never falls back to a
// file.
class KeychainSecretStore : public QObject, public SecretStore {
    Q_OBJECT
public:
    explicit KeychainSecretStore(QString service, QObject* parent = nullptr);

    void read(const QString& key, Found found) override;
    void write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;

    // False once the keychain has failed us; the store then answers every read with nothing.
    bool isAvailable() const { return available_; }

private:
    void unavailable(const QString& why);

    QString service_;
    bool available_ = true;
};

} // namespace bl
