// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewpresenters/BaseViewPresenter.h"

#include <QMetaMethod>

namespace bl {

void BaseViewPresenter::setState(const std::optional<QString>& value) {
    if (state_ == value)
        return;
    const std::optional<QString> old = state_;
    state_ = value;
    if (hasPropertyChangeObservers())
        emit propertyChange(QStringLiteral("state"), toVariant(old), toVariant(state_));
    emit stateChanged();
}

bool BaseViewPresenter::hasPropertyChangeObservers() const {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&BaseViewPresenter::propertyChange);
    return isSignalConnected(signal);
}

void BaseViewPresenter::notifyPropertyChange(const QString& name, const QVariant& oldValue,
                                             const QVariant& newValue) {
    if (hasPropertyChangeObservers())
        emit propertyChange(name, oldValue, newValue);
}

} // namespace bl
