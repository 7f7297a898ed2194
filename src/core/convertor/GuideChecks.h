// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bl::guidecheck {

// Findings that begin with this are warnings: reported, but they do not fail the file.
inline constexpr const char* WARNING = "warning: ";

// What the reader needs of its files, for the guide tool and the corpus checks alike.
// Every problem of one catalogue (root items) or guide (root book) file, each a short reason with its line
// where it has one. Empty when the file is fine.
QStringList checkFile(const QString& path);
QStringList checkText(const QByteArray& bytes);

} // namespace bl::guidecheck
