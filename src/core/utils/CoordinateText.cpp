// SPDX-License-Identifier: GPL-3.0-or-later
#include "utils/CoordinateText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace bl {

QString coordinateText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    // Fixed notation without a precision gives the shortest digits that round-trip. The longest such text
    // (the smallest subnormal, or the largest finite value) is under 330 characters.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QStringLiteral("NaN"); // cannot happen with this buffer; kept so a failure never sends garbage
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

QString coordinatePairText(double latitude, double longitude) {
    return coordinateText(latitude) + QLatin1Char(',') + coordinateText(longitude);
}

} // namespace bl
