// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>

namespace bl {

// One row of the subjects screen: the subject it shows and its place in the table.
struct MenuItem {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int index MEMBER index)
public:
    QString text;
    int index = 0;
};

} // namespace bl
