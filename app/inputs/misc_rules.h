// The rules of the farm, environment and management window without the window: the conversions
// between the records' metric units and the units shown, the wind-speed limit, the activity
// presets and the choice lists of hair coat and activity. The records always hold metric values
// (°C, km/h, cm, km); a metric session shows metres per second for the wind and metres for the
// distances walked, an imperial one °F, miles per hour, inches and feet.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "inputs/whole_numbers.h"

// Temperature: °C as stored, °F shown in an imperial session.
double TemperatureShown(float celsius, bool metric);
float TemperatureStored(double shown, bool metric);

// Wind speed, stored in km/h: m/s shown in a metric session, mph in an imperial one.
double WindSpeedShown(float kmPerHour, bool metric);
float WindSpeedStored(double shown, bool metric);
// The fastest wind the model takes, 32 km/h, in the shown unit: 8.888... m/s or 19.89 mph.
double WindSpeedLimit(bool metric);

// Mud and hair depth, stored in cm: inches shown in an imperial session.
double DepthShown(float cm, bool metric);
float DepthStored(double shown, bool metric);

// Distance walked a day, stored in km: metres shown in a metric session, feet in an imperial one
// (3281 feet to the km one way, 0.0003047 km to the foot the other).
double DistanceShown(float km, bool metric);
float DistanceStored(double shown, bool metric);

// What choosing an activity puts into the four activity inputs.
struct ActivityPreset {
    int32_t TimeStanding = 0;
    int32_t BodyPositionChanges = 0;
    float DistanceWalkedFlat = 0;    // km
    float DistanceWalkedSloped = 0;  // km
    bool operator==(const ActivityPreset&) const = default;
};
// Activity 1 to 7; any other number gives all four 0.
ActivityPreset ActivityPresetFor(int32_t activity);

// The window's seven choice texts (tblForms columns Type1, Type2, Type3, Fra0, Fra1, Fra2, Fra3):
// the first four are the hair-coat choices (HairCoat 0 to 3), all seven the activities (Activity 1
// to 7).
using MiscChoices = std::array<std::string, 7>;
inline constexpr int kHairCoatChoices = 4;
inline constexpr int kActivityChoices = 7;

// The text of choice `position` (0 the first) among the first `count` choices; "" for a position
// outside them, so a stored value from outside the list never reaches past it.
std::string ChoiceText(const MiscChoices& choices, int count, int64_t position);
// The position (0 the first) of the first of the first `count` choices equal to the text, -1 when
// none is.
int ChoicePosition(const MiscChoices& choices, int count, const std::string& text);
// The drop-down list of the first `count` choices: the texts separated by "|".
std::string ChoiceList(const MiscChoices& choices, int count);
