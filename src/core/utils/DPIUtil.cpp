// SPDX-License-Identifier: GPL-3.0-or-later
#include "utils/DPIUtil.h"

#include <QString>
#include <cassert>

namespace bl {

void DPIUtil::setOsFromDescription(const QString& description) {
    os = description.toLower().contains(QLatin1String("iphone")) ? IOS : ANDROID;
}

int DPIUtil::getValueForDPI(int dpiClass, const QList<double>& values) {
    // A list of another length is a caller's mistake: stop in a debug build, answer 0 in a release build.
    assert(values.size() == 3 && "getDPIValue needs one value for each of 160, 240 and 320");
    if (values.size() != 3)
        return 0;
    const double chosen = dpiClass == 240 ? values[1] : dpiClass == 320 ? values[2] : values[0];
    return static_cast<int>(chosen);
}

int DPIUtil::getValueForDPI(int dpiClass, std::initializer_list<double> values) {
    return getValueForDPI(dpiClass, QList<double>(values));
}

} // namespace bl
