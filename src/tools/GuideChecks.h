#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace bl::tool {

// Findings that begin with this are warnings: reported, but they do not fail the file.
inline constexpr const char* WARNING = "warning: ";

// The whole file, or nullopt after saying why on standard error.
std::optional<QByteArray> readFile(const QString& path);

// Every problem of one catalogue (root items) or guide (root book) file, each a short reason with its line
// where it has one. Empty when the file is fine.
QStringList checkFile(const QString& path);
QStringList checkText(const QByteArray& bytes);

} // namespace bl::tool
