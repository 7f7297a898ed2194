// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowKeys.h"
#include "menu/MenuItem.h"
#include "views/View.h"

#include <QVariantList>
#include <vector>

namespace bl {

class SQLManager;

// The subjects screen, first of the product tab. Being made at start-up, it is what opens the profile
// database (and so starts seeding the shipped guides). It greets a new reader once, and its back key leaves
// the application, wherever the screen stands in the stack.
class BrightleafView : public View {
    Q_OBJECT
    Q_PROPERTY(QVariantList subjects READ subjectRows CONSTANT)
public:
    struct Subject {
        const char* name;
        const char* dataUrl;
        const char* folder;
    };
    static const Subject SUBJECTS[6];

    static inline const QString WELCOME_STORE = QStringLiteral("welcome");
    static inline const QString INIT_ALERT = QStringLiteral("initAlert");
    static inline const QString WELCOME_ALERT = QStringLiteral("welcome");
    // Above the default, so the window's back key reaches this screen before any screen's own handling.
    static constexpr int BACK_KEY_PRIORITY = 100;

    explicit BrightleafView(const Context& context);
    ~BrightleafView() override;

    const std::vector<MenuItem>& rows() const { return rows_; }
    // A tap on the subject row at index.
    Q_INVOKABLE void onSubjectSelected(int index);

    // The window-wide listener does the work; the platform's report to the screen changes nothing.
    bool backKey() override { return true; }

protected:
    void onActivate() override;
    void onDeactivate() override;
    // The welcome alert stays open under the back key: only its button closes it.
    bool backKeyClosesDialog() const override { return dialog()->kind() != WELCOME_ALERT; }
    void onDialogButton(const QString& kind, int index) override;

private:
    QVariantList subjectRows() const;

    SQLManager& sql_;
    WindowKeys& keys_;
    std::vector<MenuItem> rows_;
};

} // namespace bl
