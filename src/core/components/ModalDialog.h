// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace bl {

// The one alert a screen may have open: a title, a message and one or two buttons, drawn centred at 87% of
// the screen's width. It never closes by itself; its screen closes it, from a button or by the back key.
class ModalDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QStringList buttons READ buttons NOTIFY changed)
public:
    static constexpr double WIDTH_FRACTION = 0.87;

    explicit ModalDialog(QObject* parent = nullptr) : QObject(parent) {}

    bool isOpen() const { return open_; }
    QString kind() const { return kind_; } // which of its screen's alerts it is
    QString title() const { return title_; }
    QString message() const { return message_; }
    QStringList buttons() const { return buttons_; }

    void show(const QString& kind, const QString& title, const QString& message, const QStringList& buttons);
    void close();

    // A tap on the button at index; the screen decides what it does (usually closing the alert).
    Q_INVOKABLE void press(int index);

signals:
    void changed();
    void buttonPressed(const QString& kind, int index);

private:
    bool open_ = false;
    QString kind_;
    QString title_;
    QString message_;
    QStringList buttons_;
};

} // namespace bl
