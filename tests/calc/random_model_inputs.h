// Random model inputs inside the ranges the program's feed, animal, environment and management
// records can hold, reproducible from one seed. Uses only the engine's raw output (whose sequence
// the standard fixes), never the standard distributions (whose results differ between libraries).
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "feed_library.h"
#include "vktcalc_fields.h"

namespace randomized {

class Draw {
public:
    explicit Draw(uint64_t seed) : engine_(seed) {}

    // Uniform in [0, 1).
    double Unit() { return double(engine_() >> 11) * 0x1.0p-53; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    int Whole(int low, int high) { return low + int(Unit() * (high - low + 1)); }
    bool Chance(double p) { return Unit() < p; }
    // Mostly inside the range, sometimes exactly at one of its ends, where the guards are.
    double Edgy(double low, double high) {
        const double u = Unit();
        if (u < 0.04) return low;
        if (u < 0.08) return high;
        return Between(low, high);
    }

private:
    std::mt19937_64 engine_;
};

// Parts of a whole of 100, each 0 now and then.
inline void SplitHundred(Draw& draw, float* parts, int count) {
    double weights[16];
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += weights[i] = draw.Chance(0.2) ? 0.0 : draw.Unit();
    double given = 0;
    for (int i = 0; i < count - 1; ++i) {
        parts[i] = sum > 0 ? float(weights[i] / sum * 100) : 0.0f;
        given += parts[i];
    }
    // The last part by difference, as the program derives it; never below 0.
    parts[count - 1] = float(given < 100 ? 100 - given : 0.0);
}

// The values the program derives from the others whenever it reads or edits a feed.
inline void DeriveFeedValues(FeedValues& f) {
    const float bound = float(double(f.NDIP) * f.CP * 0.01);
    const float nfc = float(100.0 - (double(f.NDF) + f.CP + f.EE + f.Ash - bound));
    f.NFC = nfc > 0 ? nfc : 0;
    const float rest = float(100.0 - (double(f.ChoA1) + f.ChoA2 + f.ChoB1));
    f.ChoB2 = rest > 0 ? rest : 0;
    if (f.TFAee >= 90)
        f.Glycerol = float(double(f.EE) - f.TFAdm);
    else
        f.Glycerol = float(0.11 * f.TFAdm);
    f.Pigment = float(double(f.EE) - f.TFAdm - f.Glycerol);
    float named = 0;
    for (int k = 0; k < kFattyAcids - 1; ++k) named += f.FA[k];
    f.Other = 100 - named;
}

// Any composition the feed window accepts: every share 0 to 100 (crude protein up to that of
// urea), fractions that add to 100, protein and fibre fractions that respect the window's checks.
inline FeedValues AnyFeed(Draw& draw) {
    FeedValues f{};
    f.Forage = draw.Chance(0.5) ? 100.0f : float(draw.Edgy(0, 100) * (draw.Chance(0.5) ? 0 : 1));
    f.Concentrate = 100 - f.Forage;
    f.UnitPrice = float(draw.Between(0, 2000));
    f.DryMatter = float(draw.Edgy(0, 100));
    f.CP = float(draw.Chance(0.03) ? draw.Between(100, 290) : draw.Edgy(0, 100));
    f.NDF = float(draw.Edgy(0, 100));
    f.ADF = float(draw.Edgy(0, f.NDF));
    f.peNDF = float(draw.Edgy(0, 100));
    f.EE = float(draw.Edgy(0, 100));
    f.Ash = float(draw.Edgy(0, 100));
    f.SP = float(draw.Edgy(0, 100));
    f.NPN = float(draw.Edgy(0, 100));
    f.NDIP = float(draw.Edgy(0, 100 - f.SP));
    if (f.CP * f.NDIP / 100 > f.NDF) f.NDIP = f.CP > 0 ? f.NDF / f.CP * 100 : 0;
    f.ADIP = float(draw.Edgy(0, f.NDIP));
    const double ligninLimit = f.NDF > 0 ? (f.NDF - f.NDIP * f.CP / 100) / 2.4 / f.NDF * 100 : 0;
    f.Lignin = float(draw.Edgy(0, ligninLimit > 0 ? ligninLimit : 0));
    float carbohydrate[4];
    SplitHundred(draw, carbohydrate, 4);
    f.ChoA1 = carbohydrate[0];
    f.ChoA2 = carbohydrate[1];
    f.ChoB1 = carbohydrate[2];
    for (float& aa : f.AA) aa = float(draw.Edgy(0, 20));
    f.FatType = float(draw.Whole(1, 3));
    f.TFAdm = float(draw.Edgy(0, f.EE));
    f.TFAee = f.EE > 0 ? float(double(f.TFAdm) / f.EE * 100) : 0;
    SplitHundred(draw, f.FA, kFattyAcids);
    for (int k = 0; k < kFattyAcids; ++k) {
        f.DigRF[k] = float(draw.Edgy(0, 100));
        f.DigRN[k] = float(draw.Edgy(0, 100));
        f.Lip[k] = float(draw.Edgy(0, 30));
    }
    for (int i = 0; i < kMinerals; ++i) {
        f.Min[i] = float(i < kMacroMinerals ? draw.Edgy(0, 60) : draw.Edgy(0, 5000));
        f.MinAvail[i] = float(draw.Edgy(0, 1));
    }
    f.VitaminA = float(draw.Edgy(0, 3000));
    f.VitaminD = float(draw.Edgy(0, 1000));
    f.VitaminE = float(draw.Edgy(0, 50000));
    f.ChoA1Rate = float(draw.Edgy(0, 400));
    f.ChoA2Rate = float(draw.Edgy(0, 400));
    f.ChoB1Rate = float(draw.Edgy(0, 60));
    f.ChoB2Rate = float(draw.Edgy(0, 60));
    f.ChoB3Rate = float(draw.Edgy(0, 20));
    f.ProARate = float(draw.Edgy(0, 10000));
    f.ProB1Rate = float(draw.Edgy(0, 400));
    f.ProB2Rate = float(draw.Edgy(0, 30));
    f.ProB3Rate = float(draw.Edgy(0, 5));
    f.LipolysisRate = float(draw.Edgy(0, 30));
    f.AdjFactor = float(draw.Edgy(0, 2));
    float* digestibilities[] = {&f.ChoA1Dig, &f.ChoA2Dig, &f.ChoB1Dig, &f.ChoB2Dig, &f.ChoB3Dig, &f.ChoCDig,
                                &f.ProADig,  &f.ProB1Dig, &f.ProB2Dig, &f.ProB3Dig, &f.ProCDig,  &f.DigFat};
    for (float* d : digestibilities) *d = float(draw.Edgy(0, 100));
    f.MinAmt = float(draw.Between(0, 10));
    f.MaxAmt = float(draw.Between(f.MinAmt, 50));
    f.Selected = draw.Whole(0, 1);
    DeriveFeedValues(f);
    return f;
}

// A library feed with its composition shifted by up to a quarter either way: realistic feeds that
// are not the library's.
inline FeedValues VariedLibraryFeed(Draw& draw) {
    const auto& library = fixtures::FeedLibrary();
    FeedValues f = library[std::size_t(draw.Whole(0, int(library.size()) - 1))].values;
    auto vary = [&](float& v, float high) {
        v = float(v * draw.Between(0.75, 1.25));
        if (v > high) v = high;
    };
    vary(f.DryMatter, 100);
    vary(f.CP, f.CP > 100 ? f.CP : 100);
    vary(f.NDF, 100);
    vary(f.EE, 100);
    vary(f.Ash, 100);
    if (f.TFAdm > f.EE) f.TFAdm = f.EE;
    f.TFAee = f.EE > 0 ? float(double(f.TFAdm) / f.EE * 100) : 0;
    if (f.CP * f.NDIP / 100 > f.NDF) f.NDIP = f.CP > 0 ? f.NDF / f.CP * 100 : 0;
    if (f.ADIP > f.NDIP) f.ADIP = f.NDIP;
    vary(f.ChoB3Rate, 20);
    vary(f.ProB2Rate, 30);
    DeriveFeedValues(f);
    return f;
}

// An animal the animal window accepts: ages, weights and condition at or above its minima,
// the current weight not above the mature weight, a heifer without lactations or weight change,
// a lactating cow with milk and a lactation number.
inline Animal AnyAnimal(Draw& draw) {
    Animal a{};
    a.BreedType = 1;
    a.AnimalType = draw.Whole(1, 3);
    a.CurrentAge = float(draw.Edgy(3, 180));
    a.FirstCalvingAge = float(draw.Edgy(15, 36));
    a.CalvingInterval = float(draw.Edgy(9, 24));
    a.MatureWeight = float(draw.Edgy(67, 1000));
    a.CurrentWeight = float(draw.Edgy(45, a.MatureWeight > 45 ? a.MatureWeight : 45));
    a.CalfBirthWeight = float(draw.Edgy(0, 80));
    a.DaysPregnant = draw.Chance(0.4) ? 0 : draw.Whole(1, 290);
    a.FleshCondition = float(draw.Edgy(1, 5) * 200 - 100);
    a.DefaultLWC.Value = draw.Chance(0.5) ? -1 : 0;
    a.LiveWeightChange = a.AnimalType == 1 ? 0.0f : float(draw.Edgy(-2, 2));
    a.MilkProduction = a.AnimalType == 2 ? float(draw.Between(0.1, 70))
                                         : (draw.Chance(0.2) ? float(draw.Between(0, 40)) : 0.0f);
    a.MilkPrice = float(draw.Between(0, 1));
    a.Butterfat = float(draw.Edgy(0, 8));
    a.LactationNumber = a.AnimalType == 1 ? 0 : draw.Whole(1, 10);
    a.DaysInMilk = a.AnimalType == 2 ? draw.Whole(0, 600) : (draw.Chance(0.2) ? draw.Whole(0, 400) : 0);
    a.TrueProteinSwitch.Value = -1;
    a.CrudeProtein = float(draw.Edgy(0, 6));
    a.TrueProtein = float(a.CrudeProtein * 0.92948717);
    a.AverageDailyGain = float(draw.Chance(0.1) ? 0.0 : draw.Edgy(-1000, 2000));
    return a;
}

// Weather and coat the environment window accepts; the wind at most 32 km/h.
inline Environment AnyEnvironment(Draw& draw) {
    Environment e{};
    e.CurrentTemperature = float(draw.Edgy(-35, 45));
    e.PreviousTemperature = float(draw.Edgy(-35, 45));
    e.CurrentHumidity = float(draw.Edgy(0, 100));
    e.PreviousHumidity = float(draw.Edgy(0, 100));
    e.MinNightTemp = float(draw.Edgy(-40, 35));
    e.WindSpeed = float(draw.Edgy(0, 32));
    e.HoursInSunlight = float(draw.Edgy(0, 24));
    e.StormExposure.Value = draw.Chance(0.3) ? -1 : 0;
    e.MudDepth = float(draw.Edgy(0, 60));
    e.HairDepth = float(draw.Edgy(0, 6));
    e.HairCoat = draw.Whole(0, 3);
    e.Hide = draw.Whole(1, 3);
    return e;
}

// Management as the window sets it: an activity class with its preset, then edits of the preset;
// no ionophore for a lactating cow.
inline Management AnyManagement(Draw& draw, const Animal& animal) {
    Management m{};
    m.Ionophore = animal.AnimalType == 2 ? 0 : draw.Whole(0, 1);
    m.Activity = draw.Whole(1, 7);
    m.TimeStanding = draw.Whole(0, 24);
    m.BodyPositionChanges = draw.Whole(0, 20);
    m.DistanceWalkedFlat = float(draw.Edgy(0, 10));
    m.DistanceWalkedSloped = float(draw.Edgy(0, 5));
    m.AddedFat = draw.Whole(0, 1);
    return m;
}

// One case: its own seed, so that a failing case can be run again alone.
struct Case {
    uint64_t seed = 0;
    Animal animal{};
    Environment environment{};
    Management management{};
    UserParameters params = fixtures::TypicalParameters();
    std::vector<FeedValues> feeds;
};

inline Case MakeCase(uint64_t seed) {
    Draw draw(seed);
    Case c;
    c.seed = seed;
    c.animal = AnyAnimal(draw);
    c.environment = AnyEnvironment(draw);
    c.management = AnyManagement(draw, c.animal);
    const int n = draw.Whole(1, 12);
    const bool nothingFed = draw.Chance(0.03);
    for (int j = 0; j < n; ++j) {
        FeedValues f = draw.Chance(0.5) ? VariedLibraryFeed(draw) : AnyFeed(draw);
        f.WeightFed = nothingFed || draw.Chance(0.05) ? 0.0f : float(draw.Edgy(0, 50));
        c.feeds.push_back(f);
    }
    return c;
}

template <typename Record, std::size_t N>
std::string Describe(const char* title, const Record& record, const VKTField (&fields)[N]) {
    std::string text = std::string(title) + ":";
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    char buffer[96];
    for (std::size_t i = 0; i < N; ++i) {
        const unsigned char* slot = bytes + 4 * i;
        switch (fields[i].Type) {
            case VKTFieldType::Integer:
                std::snprintf(buffer, sizeof buffer, " %s=%d", fields[i].Name,
                              *reinterpret_cast<const int32_t*>(slot));
                break;
            case VKTFieldType::Flag:
                std::snprintf(buffer, sizeof buffer, " %s=%d", fields[i].Name,
                              *reinterpret_cast<const int16_t*>(slot));
                break;
            default:
                std::snprintf(buffer, sizeof buffer, " %s=%.9g", fields[i].Name,
                              *reinterpret_cast<const float*>(slot));
        }
        text += buffer;
    }
    return text + "\n";
}

// Every input of a case, to rebuild it by hand.
inline std::string Describe(const Case& c) {
    std::string text = "seed " + std::to_string(c.seed) + "\n";
    text += Describe("Animal", c.animal, AnimalFields);
    text += Describe("Environment", c.environment, EnvironmentFields);
    text += Describe("Management", c.management, ManagementFields);
    for (std::size_t j = 0; j < c.feeds.size(); ++j)
        text += Describe(("Feed " + std::to_string(j)).c_str(), c.feeds[j], FeedValuesFields);
    return text;
}

}  // namespace randomized
