// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/ModalDialog.h"

namespace bl {

void ModalDialog::show(const QString& kind, const QString& title, const QString& message,
                       const QStringList& buttons) {
    open_ = true;
    kind_ = kind;
    title_ = title;
    message_ = message;
    buttons_ = buttons.mid(0, 2);
    emit changed();
}

void ModalDialog::close() {
    if (!open_)
        return;
    open_ = false;
    emit changed();
}

void ModalDialog::press(int index) {
    if (!open_ || index < 0 || index >= buttons_.size())
        return;
    emit buttonPressed(kind_, index);
}

} // namespace bl
