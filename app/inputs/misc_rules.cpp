/*
 * Converts temperatures, wind speeds, depths and distances between the metric floats kept in
 * records and the doubles shown to the user, and maps choice texts to positions. The Shown and
 * Stored functions work in pairs and must be given the same metric flag. Nothing here keeps state,
 * so calls may come in any order.
 */
#include "inputs/misc_rules.h"

#include <cmath>
#include <limits>

#include "platform/run_time_error.h"

double TemperatureShown(float celsius, bool metric) {
    // Evaluated left to right in double, so 20 gives 180, 36, then 68; grouping 9 / 5 first would
    // truncate to 1.
    return metric ? double(celsius) : double(celsius) * 9 / 5 + 32;
}

float TemperatureStored(double shown, bool metric) {
    return float(metric ? shown : (shown - 32) * 5 / 9);
}

double WindSpeedShown(float kmPerHour, bool metric) {
    // Metric display is metres per second: 36 km/h shows as 10.
    return metric ? double(kmPerHour) * 1000 / 3600 : double(kmPerHour) * 0.6215;
}

float WindSpeedStored(double shown, bool metric) {
    return float(metric ? shown * 3600 / 1000 : shown * 1.609);
}

double WindSpeedLimit(bool metric) {
    // Compare this with the shown value, not the stored one: 32 km/h is about 8.89 or 19.89.
    return metric ? 32.0 * 1000 / 3600 : 19.89;
}

double DepthShown(float cm, bool metric) {
    return metric ? double(cm) : double(cm) * 0.3937;
}

float DepthStored(double shown, bool metric) {
    return float(metric ? shown : shown * 2.54);
}

double DistanceShown(float km, bool metric) {
    return double(km) * (metric ? 1000 : 3281);
}

float DistanceStored(double shown, bool metric) {
    return float(metric ? shown / 1000 : shown * 0.0003047);
}

ActivityPreset ActivityPresetFor(int32_t activity) {
    static constexpr ActivityPreset presets[kActivityChoices] = {
        {12, 6, 0, 0},         {12, 9, 0.5f, 0.001f}, {15, 9, 1, 0.001f}, {15, 9, 1.5f, 0.001f},
        {18, 6, 1.5f, 0.001f}, {16, 6, 1, 0},         {18, 6, 2, 0},
    };
    // Activities count from 1, so activity 1 reads presets[0].
    if (activity < 1 || activity > kActivityChoices) return {};
    return presets[activity - 1];
}

std::string ChoiceText(const MiscChoices& choices, int count, int64_t position) {
    if (position < 0 || position >= count || position >= int64_t(choices.size())) return "";
    return choices[size_t(position)];
}

int ChoicePosition(const MiscChoices& choices, int count, const std::string& text) {
    for (int i = 0; i < count && i < int(choices.size()); ++i)
        if (choices[size_t(i)] == text) return i;
    // ChoiceText turns this -1 into an empty text.
    return -1;
}

std::string ChoiceList(const MiscChoices& choices, int count) {
    std::string list;
    for (int i = 0; i < count && i < int(choices.size()); ++i) {
        if (i > 0) list += '|';
        list += choices[size_t(i)];
    }
    return list;
}
