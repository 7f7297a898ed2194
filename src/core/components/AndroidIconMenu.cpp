// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/AndroidIconMenu.h"

namespace bl {

AndroidIconMenu::AndroidIconMenu(QString label, QString upSource, QString downSource, QObject* parent)
    : QObject(parent), label_(std::move(label)), upSource_(std::move(upSource)),
      downSource_(std::move(downSource)) {}

void AndroidIconMenu::setLabel(const QString& v) {
    if (label_ == v)
        return;
    const QString old = label_;
    label_ = v;
    emit labelChanged();
    emit propertyChange(QStringLiteral("label"), old, v);
}

void AndroidIconMenu::setUpSource(const QString& v) {
    if (upSource_ == v)
        return;
    const QString old = upSource_;
    upSource_ = v;
    emit upSourceChanged();
    emit propertyChange(QStringLiteral("upSource"), old, v);
}

void AndroidIconMenu::setDownSource(const QString& v) {
    if (downSource_ == v)
        return;
    const QString old = downSource_;
    downSource_ = v;
    emit downSourceChanged();
    emit propertyChange(QStringLiteral("downSource"), old, v);
}

void AndroidIconMenu::setIsSelected(bool v) {
    if (isSelected_ == v)
        return;
    isSelected_ = v;
    emit isSelectedChanged();
    emit propertyChange(QStringLiteral("isSelected"), !v, v);
}

} // namespace bl
