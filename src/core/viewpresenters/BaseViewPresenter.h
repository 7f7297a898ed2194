// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace bl {

// Shared base of the presenters that load a screen's data. Its state is unset (the screen's normal content),
// "loading" or "error"; every change is announced as a "propertyChange" notice with the old and new value.
class BaseViewPresenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString state READ stateText NOTIFY stateChanged)
    Q_PROPERTY(bool hasState READ hasState NOTIFY stateChanged)
public:
    static constexpr const char* PROPERTY_CHANGE = "propertyChange";
    static constexpr const char* LOADING = "loading";
    static constexpr const char* ERROR = "error";

    explicit BaseViewPresenter(QObject* parent = nullptr) : QObject(parent) {}

    const std::optional<QString>& state() const { return state_; }
    // An unset state and the empty text are different values.
    void setState(const std::optional<QString>& value);
    QString stateText() const { return state_.value_or(QString()); }
    bool hasState() const { return state_.has_value(); }

    void rememberState() { oldState_ = state_; }
    void restoreState() { setState(oldState_); }

    // An unset optional travels as an invalid QVariant.
    static QVariant toVariant(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }

signals:
    void propertyChange(const QString& name, const QVariant& oldValue, const QVariant& newValue);
    void stateChanged();

protected:
    // Announces a change of a data property; builds nothing when nobody listens.
    void notifyPropertyChange(const QString& name, const QVariant& oldValue, const QVariant& newValue);
    bool hasPropertyChangeObservers() const;

private:
    std::optional<QString> state_;
    std::optional<QString> oldState_;
};

} // namespace bl
