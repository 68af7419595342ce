/*
 * Supplies the defaults behind the preference getters. A getter passes its held field by reference
 * and an unset one is overwritten with its default, which works in const methods because the
 * values are mutable. So even a plain read, GridLook included, can change what is saved later.
 */
#include "records/preferences.h"

#include <algorithm>

#include "platform/fonts.h"
#include "platform/run_time_error.h"
#include "platform/text.h"

bool IsFontAvailable(std::string& name, int charset) {
    try {
        const std::string resolved = Fonts().ResolvedFamily(name, charset);
        // Compared before name is overwritten; afterwards the two would always match.
        const bool available = EqualNoCase(resolved, name);
        name = resolved;
        return available;
    } catch (const RunTimeError&) {
        // No font probe installed (a run without a display): no font can be shown as asked.
        return false;
    }
}

PackedColor CPreferences::Color(PackedColor& held, PackedColor system) const {
    if (held == kColorUnset) held = system;
    return held;
}

const std::string& CPreferences::FormatFeeds() const {
    if (v_.FormatFeeds.empty()) v_.FormatFeeds = "0.000";
    return v_.FormatFeeds;
}

std::string FormatOfDecimals(int decimals) {
    // For example, 3 gives "0.000", 12 is cut to 8 zeros, and -1 gives "0" without a point.
    const int n = std::clamp(decimals, 0, kMostFeedDecimals);
    return n == 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(n), '0');
}

const std::string& CPreferences::FaceOf(std::string& held) const {
    if (held.empty()) held = FaceFor(held);
    return held;
}

std::string CPreferences::FaceFor(const std::string& name) {
    // A chosen name is kept unprobed, even if that face is not installed.
    if (!name.empty()) return name;
    // Character set 1: the system's default.
    std::string face = "Tahoma";
    if (IsFontAvailable(face, 1)) return face;
    // Assigned anew because the failed probe may have left a substitute's name in face.
    face = "Arial";
    // The answer is ignored: face now holds what the system resolved, or still "Arial" if the
    // probe failed.
    IsFontAvailable(face, 1);
    return face;
}

GridPrefs GridLook(const CPreferences& prefs) {
    GridPrefs look;
    look.BackColor = prefs.BackColor();
    look.ForeColor = prefs.ForeColor();
    look.BackColorFixed = prefs.BackColorFixed();
    look.ForeColorFixed = prefs.ForeColorFixed();
    look.BackColorSelect = prefs.BackColorSelect();
    look.ForeColorSelect = prefs.ForeColorSelect();
    look.FontName = prefs.FontName();
    look.FontSize = prefs.FontSize();
    look.PrintColorMode = prefs.PrintColorMode();
    return look;
}
