// Fingerprints of every byte the model writes for a set of fixed runs, taken before the model was
// tuned for speed: the tuned model must give the same results bit for bit. A deliberate change to
// the model's arithmetic changes them; the failure message gives the new figure of each run.
// They hold for this toolchain (x86-64, GCC, glibc's exp, log and pow); another libm may round a
// last bit differently.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "library_rations.h"
#include "random_model_inputs.h"

namespace {

// FNV-1a over the bytes of records.
class Fingerprint {
public:
    template <typename Record>
    void Add(const Record* records, std::size_t count) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(records);
        for (std::size_t i = 0; i < sizeof(Record) * count; ++i) {
            value_ ^= bytes[i];
            value_ *= 0x100000001b3ULL;
        }
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

// One model run, and the mix of its feeds when asked: everything the library writes goes into the
// fingerprint (results, the growth factors of the constants, the intake guard's amount, the mix).
void AddRun(Fingerprint& print, const Animal& animal, const Management& management,
            const Environment& environment, std::vector<FeedValues> feeds, bool mix) {
    UserParameters params = fixtures::TypicalParameters();
    std::vector<FeedResult> results(feeds.size());
    DietResult diet = fixtures::ClearedDiet();
    Animal a = animal;
    Management m = management;
    Environment e = environment;
    GenCalc(&a, &m, &e, &params, int32_t(feeds.size()), feeds.data(), &diet, results.data());
    print.Add(&diet, 1);
    print.Add(results.data(), results.size());
    print.Add(&params, 1);
    print.Add(feeds.data(), feeds.size());
    if (mix) {
        FeedValues mixed{};
        MixCalc(int32_t(feeds.size()), &params, feeds.data(), &diet, results.data(), &mixed);
        print.Add(&mixed, 1);
        print.Add(&diet, 1);
        print.Add(results.data(), results.size());
    }
}

struct Golden {
    const char* name;
    uint64_t expected;
};

uint64_t Compute(const std::string& name) {
    Fingerprint print;
    const Management housed = fixtures::HousedManagement();
    const Environment mild = fixtures::MildEnvironment();
    Animal heifer = fixtures::GrowingHeifer();
    heifer.LiveWeightChange = 0;
    if (name == "lactating cow, six feeds, mixed") {
        AddRun(print, fixtures::LactatingCow(), housed, mild, fixtures::LactatingRation(), true);
    } else if (name == "growing heifer") {
        AddRun(print, heifer, housed, mild, fixtures::HeiferRation(), true);
    } else if (name == "growing heifer, ionophore, hot and humid") {
        Management ionophore = housed;
        ionophore.Ionophore = 1;
        Environment hot = mild;
        hot.CurrentTemperature = 32;
        hot.PreviousTemperature = 29;
        hot.CurrentHumidity = 80;
        hot.MinNightTemp = 22;
        AddRun(print, heifer, ionophore, hot, fixtures::HeiferRation(), false);
    } else if (name == "dry cow") {
        AddRun(print, fixtures::DryCow(), housed, mild, fixtures::DryCowRation(), true);
    } else if (name == "dry cow, cold and windy") {
        Environment cold = mild;
        cold.CurrentTemperature = -15;
        cold.PreviousTemperature = -10;
        cold.WindSpeed = 25;
        cold.HairCoat = 2;
        cold.StormExposure.Value = -1;
        AddRun(print, fixtures::DryCow(), housed, cold, fixtures::DryCowRation(), false);
    } else if (name == "lactating cow, 5 library feeds") {
        AddRun(print, fixtures::LactatingCow(), housed, mild, fixtures::LibraryRation(5), false);
    } else if (name == "lactating cow, 20 library feeds") {
        AddRun(print, fixtures::LactatingCow(), housed, mild, fixtures::LibraryRation(20), false);
    } else if (name == "lactating cow, 50 library feeds") {
        AddRun(print, fixtures::LactatingCow(), housed, mild, fixtures::LibraryRation(50), false);
    } else if (name == "mix of 10 library feeds") {
        AddRun(print, fixtures::LactatingCow(), housed, mild, fixtures::LibraryRation(10), true);
    } else if (name == "500 random rations, mixed") {
        for (int i = 0; i < 500; ++i) {
            const randomized::Case c = randomized::MakeCase(7700 + uint64_t(i));
            AddRun(print, c.animal, c.management, c.environment, c.feeds, true);
        }
    } else {
        ADD_FAILURE() << "no run named " << name;
    }
    return print.Value();
}

const Golden kGolden[] = {
    {"lactating cow, six feeds, mixed", 0x7569df623443c8bfULL},
    {"growing heifer", 0x4682d50dd9a0cf3dULL},
    {"growing heifer, ionophore, hot and humid", 0xe83d7fef57c3d432ULL},
    {"dry cow", 0xf96f594592cb64a9ULL},
    {"dry cow, cold and windy", 0xecaa5a0a3e692723ULL},
    {"lactating cow, 5 library feeds", 0x3ea51ec6b5b5f4d8ULL},
    {"lactating cow, 20 library feeds", 0x325a179465d07143ULL},
    {"lactating cow, 50 library feeds", 0x7bfa0bc1ba581aa0ULL},
    {"mix of 10 library feeds", 0xc765e77e99510552ULL},
    {"500 random rations, mixed", 0x4e08765f9cab950eULL},
};

TEST(GoldenResults, EveryRunGivesTheResultsItGaveBeforeTuning) {
    for (const Golden& golden : kGolden) {
        const uint64_t actual = Compute(golden.name);
        char figure[32];
        std::snprintf(figure, sizeof figure, "0x%016" PRIx64, actual);
        EXPECT_EQ(actual, golden.expected) << golden.name << ": now " << figure;
    }
}

}  // namespace
