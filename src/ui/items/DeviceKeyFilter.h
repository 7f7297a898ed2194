// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace bl {

class Brightleaf;

// The desktop's keys standing in for the device's: Esc is the back key, F2 and the Menu key the menu key,
// Ctrl+F the search key. Both the press and the release reach the application, so window-wide listeners hear
// the phase they ask for. Installed on the window, ahead of every item (a dialog included), so no control
// acts on these keys by itself.
class DeviceKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit DeviceKeyFilter(Brightleaf& app, QObject* parent = nullptr) : QObject(parent), app_(app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Brightleaf& app_;
};

} // namespace bl
