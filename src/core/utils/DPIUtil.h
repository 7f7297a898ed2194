// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <initializer_list>

namespace bl {

// The device profile: operating system, DPI class and screen height, written once at start-up.
class DPIUtil {
public:
    static constexpr int IOS = 1;
    static constexpr int ANDROID = 2;

    int os = 0; // IOS or ANDROID; 0 until the shell writes the profile
    int dpi = 160;
    int screenHeight = 0;

    bool isAndroidOS() const { return os == ANDROID; }

    // Sets os from the platform's description of its operating system: "iphone" in any case means iOS,
    // everything else counts as Android.
    void setOsFromDescription(const QString& description);

    // values: one entry for each DPI class 160, 240 and 320. The chosen entry is cut to a whole number.
    int getDPIValue(std::initializer_list<double> values) const { return getValueForDPI(dpi, values); }
    int getDPIValue(const QList<double>& values) const { return getValueForDPI(dpi, values); }
    static int getValueForDPI(int dpiClass, std::initializer_list<double> values);
    static int getValueForDPI(int dpiClass, const QList<double>& values);

    double slateMultiply() const { return isAndroidOS() && screenHeight > 960 ? 1.5 : 1.0; }
};

} // namespace bl
