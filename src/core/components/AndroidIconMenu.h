// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace bl {

// One entry of the quick menu: a label and two pictures, the second shown while the entry is pressed.
class AndroidIconMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString upSource READ upSource WRITE setUpSource NOTIFY upSourceChanged)
    Q_PROPERTY(QString downSource READ downSource WRITE setDownSource NOTIFY downSourceChanged)
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY isSelectedChanged)
public:
    static constexpr const char* PROPERTY_CHANGE = "propertyChange";

    AndroidIconMenu(QString label, QString upSource, QString downSource, QObject* parent = nullptr);

    QString label() const { return label_; }
    QString upSource() const { return upSource_; }
    QString downSource() const { return downSource_; }
    bool isSelected() const { return isSelected_; }
    // "down" while selected, else "up".
    QString currentState() const { return isSelected_ ? QStringLiteral("down") : QStringLiteral("up"); }

    void setLabel(const QString& v);
    void setUpSource(const QString& v);
    void setDownSource(const QString& v);
    void setIsSelected(bool v);

signals:
    void propertyChange(const QString& name, const QVariant& oldValue, const QVariant& newValue);
    void labelChanged();
    void upSourceChanged();
    void downSourceChanged();
    void isSelectedChanged();

private:
    QString label_;
    QString upSource_;
    QString downSource_;
    bool isSelected_ = false;
};

} // namespace bl
