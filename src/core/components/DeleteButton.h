// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace bl {

// The Delete button of a library row in edit mode. It acts on the press, not on the release: the finger going
// down is the whole gesture, and the row under it is not selected.
class DeleteButton : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString styleName READ styleName CONSTANT)
public:
    static inline const QString LABEL = QStringLiteral("Delete");
    static inline const QString STYLE_NAME = QStringLiteral("deleteButton");

    using QObject::QObject;

    QString label() const { return LABEL; }
    QString styleName() const { return STYLE_NAME; }

    Q_INVOKABLE void press() { emit pressed(); }

signals:
    void pressed();
};

} // namespace bl
