// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sql/LibraryRecords.h"

#include <QObject>
#include <QString>
#include <memory>

namespace bl {

// A library entry as a row holds it: the shown list's own record, shared, so that what a row writes into it
// is what the list reads, and so that the screen can find a row's entry in the list by identity.
using LibraryEntryPtr = std::shared_ptr<LibraryEntry>;

// A list row with a label, an optional second line (the message), a row picture repeated over the whole row
// and an optional decorator picture at its right end. Each row class names the fields of its entry that give
// the two lines; a field the entry lacks gives an empty line. The row's QML delegate binds to this object.
class CustomIconItemRenderer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString label READ label NOTIFY dataChanged)
    Q_PROPERTY(QString message READ message NOTIFY dataChanged)
    Q_PROPERTY(QString styleName READ styleName CONSTANT)
    Q_PROPERTY(QString bgBitmapDataSource READ bgBitmapDataSource CONSTANT)
    Q_PROPERTY(QString decorator READ decorator CONSTANT)
public:
    explicit CustomIconItemRenderer(QObject* parent = nullptr) : QObject(parent) {}

    // The class name without namespace: which delegate draws the row.
    QString kind() const;

    // The list gives the row its entry; the row shows it (and passes it on to its parts).
    virtual void setData(LibraryEntryPtr entry);
    const LibraryEntryPtr& data() const { return entry_; }

    QString label() const { return entry_ ? fieldText(*entry_, labelField_) : QString(); }
    QString message() const { return entry_ ? fieldText(*entry_, messageField_) : QString(); }
    QString styleName() const { return styleName_; }
    QString bgBitmapDataSource() const { return bgBitmapDataSource_; }
    QString decorator() const { return decorator_; }

    // The text of a named field of an entry ("title", "author", "url", "filename"); other names give nothing.
    static QString fieldText(const LibraryEntry& entry, const QString& field);

signals:
    void dataChanged();

protected:
    void setLabelField(const QString& field) { labelField_ = field; }
    void setMessageField(const QString& field) { messageField_ = field; }
    void setStyleName(const QString& name) { styleName_ = name; }
    void setBgBitmapDataSource(const QString& picture) { bgBitmapDataSource_ = picture; }
    void setDecorator(const QString& picture) { decorator_ = picture; }

private:
    LibraryEntryPtr entry_;
    QString labelField_;
    QString messageField_;
    QString styleName_;
    QString bgBitmapDataSource_;
    QString decorator_;
};

} // namespace bl
