// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace bl {

class Services;

// The small window in which the reader picks the network to share a guide's link on. OK opens that
// network's share page in the system browser and closes the window; Cancel only closes it.
class ShareWindow : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString link READ link NOTIFY changed)
    Q_PROPERTY(bool facebookSelected READ facebookSelected NOTIFY changed)
    Q_PROPERTY(bool twitterSelected READ twitterSelected NOTIFY changed)
public:
    static inline const QString DEFAULT_TITLE = QStringLiteral("Information");

    explicit ShareWindow(Services& services, QObject* parent = nullptr);

    bool isOpen() const { return open_; }
    QString title() const { return title_; }
    QString link() const { return link_; }
    bool facebookSelected() const { return choice_ == Choice::Facebook; }
    bool twitterSelected() const { return choice_ == Choice::Twitter; }

    // Opens the window afresh for this link, nothing chosen.
    void show(const QString& link);
    void close();

    Q_INVOKABLE void selectFacebook();
    Q_INVOKABLE void selectTwitter();
    Q_INVOKABLE void onOkPressed();
    Q_INVOKABLE void onCancelPressed() { close(); }

    // The share pages, with the link as the value of their query key. The link is percent-encoded, so that
    // a "&", "#", "+" or space in it reaches the page whole; the page decodes it back to the same link.
    static QString facebookAddress(const QString& host, const QString& link);
    static QString twitterAddress(const QString& host, const QString& link);

signals:
    void changed();

private:
    enum class Choice { None, Facebook, Twitter };

    Services& services_;
    bool open_ = false;
    QString title_ = DEFAULT_TITLE;
    QString link_;
    Choice choice_ = Choice::None;
};

} // namespace bl
