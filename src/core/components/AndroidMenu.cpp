// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/AndroidMenu.h"

namespace bl {

AndroidMenu::AndroidMenu(QObject* parent) : QObject(parent) {
    struct Entry {
        const QString& label;
        const char* picture;
    };
    const Entry table[] = {
        {BRIGHTLEAF, "brightleaf"}, {SEARCH, "search"}, {MY_LIBRARY, "library"}, {CHECK_IN, "checkin"}};
    for (const Entry& e : table) {
        const QString base = QStringLiteral("images/menu/") + QLatin1String(e.picture);
        entries_.append(new AndroidIconMenu(e.label, base + QStringLiteral("-up.svg"),
                                            base + QStringLiteral("-down.svg"), this));
    }
}

void AndroidMenu::setShown(bool shown) {
    if (shown_ == shown)
        return;
    shown_ = shown;
    emit shownChanged();
}

AndroidIconMenu* AndroidMenu::entry(const QString& label) const {
    for (AndroidIconMenu* e : entries_)
        if (e->label() == label)
            return e;
    return nullptr;
}

void AndroidMenu::press(const QString& label) {
    AndroidIconMenu* e = entry(label);
    if (!e)
        return;
    e->setIsSelected(true);
    emit entryPressed(label);
}

void AndroidMenu::release(const QString& label) {
    if (AndroidIconMenu* e = entry(label))
        e->setIsSelected(false);
}

QList<QObject*> AndroidMenu::entryObjects() const {
    QList<QObject*> out;
    for (AndroidIconMenu* e : entries_)
        out.append(e);
    return out;
}

} // namespace bl
