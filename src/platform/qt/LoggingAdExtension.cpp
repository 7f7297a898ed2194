// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/LoggingAdExtension.h"

#include <QStringList>
#include <cstdio>

namespace bl {

LoggingAdExtension::LoggingAdExtension(Sink sink) : sink_(std::move(sink)) {
    if (!sink_)
        sink_ = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
}

void LoggingAdExtension::call(const QString& name, const QVariantList& args) {
    QString line = QStringLiteral("AdMarvel ") + name;
    // Only these two carry something worth seeing; the others' arguments are ids that stay out of logs.
    if (name == QLatin1String("showAdView")) {
        QStringList numbers;
        for (const QVariant& a : args)
            numbers << QString::number(a.toInt());
        line += QLatin1Char(' ') + numbers.join(QLatin1Char(','));
    } else if (name == QLatin1String("setGeolocation") && !args.isEmpty()) {
        line += QLatin1Char(' ') + args.first().toString();
    }
    sink_(line);
}

} // namespace bl
