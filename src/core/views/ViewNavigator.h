// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events/TabNavigatorEvent.h"
#include "views/View.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace bl {

class Services;

// How to make a screen of one class.
struct ViewClass {
    QString name; // the class name without namespace
    std::function<View*(const View::Context&)> make;

    template <class T> static ViewClass of() {
        QString n = QString::fromLatin1(T::staticMetaObject.className());
        const qsizetype colon = n.lastIndexOf(QLatin1Char(':'));
        return ViewClass{colon >= 0 ? n.mid(colon + 1) : n,
                         [](const View::Context& c) -> View* { return new T(c); }};
    }
};

// One tab's stack of screens. Only the top entry has a live instance: pushing discards the covered screen,
// popping makes a new instance of the class below with the record it was pushed with.
class ViewNavigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(bl::View* activeView READ activeView NOTIFY activeViewChanged)
    Q_PROPERTY(int length READ length NOTIFY activeViewChanged)
    Q_PROPERTY(QString lastAction READ lastAction NOTIFY activeViewChanged)
public:
    ViewNavigator(Services& services, QString label, ViewClass firstView, QObject* parent = nullptr);
    ~ViewNavigator() override;

    QString label() const { return label_; }
    View* activeView() const { return active_; }
    int length() const { return static_cast<int>(stack_.size()); }
    QString lastAction() const { return lastAction_; } // "push", "pop" or "none", for the screen transition

    template <class T> void pushView(ViewDataPtr data = nullptr) {
        pushView(ViewClass::of<T>(), std::move(data));
    }
    void pushView(const ViewClass& cls, ViewDataPtr data = nullptr);
    Q_INVOKABLE void popView();
    Q_INVOKABLE void popToFirstView();

    template <class T> bool activeViewIs() const {
        return !stack_.empty() && stack_.back().cls.name == ViewClass::of<T>().name;
    }
    QString activeViewName() const { return stack_.empty() ? QString() : stack_.back().cls.name; }

    // Whether this stack's tab is the one shown; only then is its top screen active.
    void setShown(bool shown);
    bool isShown() const { return shown_; }

    // The device keys, delivered to the top screen; an unconsumed back key goes back.
    Q_INVOKABLE void menuKey();
    Q_INVOKABLE void backKey();

signals:
    void activeViewChanged();
    void tabChangeRequested(const bl::TabNavigatorEvent& event);
    void exitRequested();

private:
    struct Entry {
        ViewClass cls;
        ViewDataPtr data;
    };
    void dropActive();
    void makeActive(const QString& action);

    Services& services_;
    QString label_;
    std::vector<Entry> stack_;
    View* active_ = nullptr;
    bool shown_ = false;
    QString lastAction_ = QStringLiteral("none");
};

} // namespace bl
