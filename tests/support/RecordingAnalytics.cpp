#include "support/RecordingAnalytics.h"

namespace bl::test {

void RecordingAnalytics::setLocation(double latitude, double longitude, double horizontalAccuracy,
                                     double verticalAccuracy) {
    calls.push_back({"location",
                     {},
                     {{"latitude", QString::number(latitude, 'g', 17)},
                      {"longitude", QString::number(longitude, 'g', 17)},
                      {"horizontal", QString::number(horizontalAccuracy, 'g', 17)},
                      {"vertical", QString::number(verticalAccuracy, 'g', 17)}}});
}

QStringList RecordingAnalytics::events() const {
    QStringList names;
    for (const Call& c : calls)
        if (c.op == QLatin1String("event"))
            names.append(c.name);
    return names;
}

} // namespace bl::test
