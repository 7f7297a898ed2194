// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bl {

// A coordinate (or any 64-bit value) as the ad bridge, the place search and the check-in post send it: a
// plain decimal number with the fewest digits that read back as exactly the same double, no trailing zeros,
// no decimal point for whole numbers, and "NaN" for not-a-number. Never an exponent, because the receivers
// expect plain decimals.
QString coordinateText(double value);

// "latitude,longitude" without blanks, each written as above.
QString coordinatePairText(double latitude, double longitude);

} // namespace bl
