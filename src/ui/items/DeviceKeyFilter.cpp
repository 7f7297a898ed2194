// SPDX-License-Identifier: GPL-3.0-or-later
#include "items/DeviceKeyFilter.h"

#include "Brightleaf.h"

#include <QKeyEvent>
#include <optional>

namespace bl {

namespace {
std::optional<DeviceKey> deviceKeyOf(const QKeyEvent& e) {
    switch (e.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return DeviceKey::Back;
    case Qt::Key_F2:
    case Qt::Key_Menu:
        return DeviceKey::Menu;
    case Qt::Key_Search:
        return DeviceKey::Search;
    case Qt::Key_F:
        if (e.modifiers() & Qt::ControlModifier)
            return DeviceKey::Search;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}
} // namespace

bool DeviceKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<DeviceKey> device = deviceKeyOf(*key);
    if (!device)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed here so that no shortcut of a control takes the key first.
        event->accept();
        return true;
    }
    // A held key repeats its press; the device reports one press and one release.
    if (!key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress)
            app_.keyDown(*device);
        else
            app_.keyUp(*device);
    }
    return true;
}

} // namespace bl
