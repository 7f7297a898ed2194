// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <memory>

namespace bl {

// The loosely typed record a screen is pushed with. It is shared by every instance of the screen made for
// the same place in the stack, so what one instance writes at deactivation the next one finds.
class ViewData {
public:
    ViewData() = default;
    ViewData(std::initializer_list<std::pair<const QString, QVariant>> fields) {
        for (const auto& [k, v] : fields)
            fields_.insert(k, v);
    }

    bool has(const QString& name) const { return fields_.contains(name); }
    QVariant value(const QString& name) const { return fields_.value(name); }
    QString text(const QString& name) const { return fields_.value(name).toString(); }
    void set(const QString& name, const QVariant& value) { fields_.insert(name, value); }
    void remove(const QString& name) { fields_.remove(name); }
    const QVariantHash& fields() const { return fields_; }

private:
    QVariantHash fields_;
};

using ViewDataPtr = std::shared_ptr<ViewData>;

} // namespace bl
