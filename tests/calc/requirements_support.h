// Shared by the requirement tests: elements by name and a diet whose supply side (what the
// feed stages hand the requirement stages) is filled with values of a typical lactating ration.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "calc_fixtures.h"
#include "stages.h"

namespace reqtest {

using fixtures::Element;

// The supply elements the requirement stages read, at values of a ration of about 24 kg of dry
// matter: energy in MJ, protein in g.
inline void FillSupply(DietResult& d) {
    d.SumOfDryMatter = 24000;
    d.SumOfProtA = 900;
    d.SumOfProtB1 = 300;
    d.SumOfProtB2 = 2100;
    d.SumOfProtB3 = 500;
    d.SumOfProtC = 200;
    d.SumOfIDM = 7000;
    d.SumOfME = 260;
    d.SumOfMP = 2600;
    d.RationME = 10.8f;
    d.RationNEg = 4.3f;
    d.RationNE = 6.8f;
    d.RationEnergyEff = 0.63f;
    d.BactNBalance = 40;
    d.RecycledAmmonia = 25;
}

inline DietResult SuppliedDiet() {
    DietResult d = fixtures::ClearedDiet();
    FillSupply(d);
    return d;
}

// One animal's inputs and a diet whose supply side is filled; Run applies the requirement driver.
struct Scenario {
    Animal animal = fixtures::LactatingCow();
    Environment environment = fixtures::MildEnvironment();
    Management management = fixtures::HousedManagement();
    UserParameters params = fixtures::TypicalParameters();
    DietResult diet = SuppliedDiet();

    Scenario& Run() {
        vkt::CalcRequirements(animal, environment, management, params, diet);
        return *this;
    }
};

// Relative agreement for values worked out by hand; float storage gives about 1e-7.
inline void ExpectClose(double actual, double expected, const std::string& what, double rel = 2e-6) {
    EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::fabs(expected))) << what;
}

}  // namespace reqtest
