// A new session's animal with the defaults it is given, saved and opened again, gives the same
// results to the last bit: the default weight change that follows the growth targets, the defaults
// of each animal type, and the management window's rule that a lactating cow has no ionophore.
#include <string>
#include <vector>

#include "animal_test_support.h"
#include "documents/doc_stream.h"
#include "documents/document_files.h"
#include "documents/session_file.h"
#include "model/feed_lists.h"
#include "model/growth_targets.h"
#include "platform/date_time.h"
#include "ration_test_support.h"
#include "record_checks.h"
#include "store/animal_records.h"
#include "store/session_lifecycle.h"

using namespace animaltest;

namespace {

class AnimalDefaultsSavedTest : public AnimalWindowTest {
protected:
    // A new session as File, New, Session makes it, with the template's animal, and a ration of
    // library feeds.
    void StartNew(int16_t metric) {
        StartSession(kYes, dispatcher);
        g::CurrentSession.Name = "Herd";
        g::CurrentSession.Metric = metric;
        InitSessionRation();
        rationtest::UseRation(rationtest::LactatingCowRation());
    }

    // Saves the session, closes it and opens the file again as the program does.
    bool SaveAndReadAgain() {
        const std::string path = folder + "Herd.ssn";
        if (WriteDocumentSafely(path, WriteSessionDocument, kSessionFileNotWritten) != 6) return false;
        DeleteSessionRecords();
        NewSession();
        g::CurrentSession.SessionIsNew = kNo;
        g::DocStream.OpenForReading(path);
        return ReadSessionFile(Now()) == 1;
    }
    // The same, then the model run as the opening runs it.
    bool SaveAndOpenAgain() { return SaveAndReadAgain() && DoCalc(g::RationBank); }
};

TEST_F(AnimalDefaultsSavedTest, EachAnimalTypeWithItsDefaultsGivesTheSameResultsWhenReopened) {
    const struct {
        const char* what;
        const char* type;  // chosen in the animal window; none keeps the template's lactating cow
        int16_t metric;
        const char* milk;        // typed in the animal window, kg
        bool ionophore;          // ticked in the management window before the type is chosen
        int16_t switchedTo = 0;  // the units chosen in the main window after OK
    } cases[] = {
        {"the template's cow, 40 kg of milk typed", nullptr, kMetric, "40", false},
        {"the template's cow in imperial units", nullptr, kImperial, nullptr, false},
        {"a heifer", "Heifer", kMetric, nullptr, false},
        {"a heifer in imperial units", "Heifer", kImperial, nullptr, false},
        {"a heifer, then imperial units", "Heifer", kMetric, nullptr, false, kImperial},
        {"a heifer with an ionophore", "Heifer", kMetric, nullptr, true},
        {"a dry cow", "Dry", kMetric, nullptr, false},
        {"a dry cow in imperial units, then metric", "Dry", kImperial, nullptr, false, kMetric},
        {"a heifer with an ionophore made a lactating cow", "Lactating", kMetric, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartNew(c.metric);
        g::Management.Ionophore = c.ionophore ? 1 : 0;
        Open();
        if (c.type && std::string(c.type) == "Lactating") Choose("Heifer");
        if (c.type) Choose(c.type);
        if (c.milk) {
            ASSERT_TRUE(Type(kMilkGrid, 0, 1, c.milk));
        }
        form->OkClick();
        EXPECT_EQ(Sent(), std::vector<std::string>{"reports"});
        dispatcher.Log.clear();
        ASSERT_GT(g::DietResult.SumOfDryMatter, 0);
        if (c.switchedTo) g::CurrentSession.Metric = c.switchedTo;
        const Animal animal = g::Animal;
        const Management management = g::Management;
        const DietResult diet = g::DietResult;
        const BoundedArray<FeedResult> feeds = g::FeedResults;

        ASSERT_TRUE(SaveAndOpenAgain());
        EXPECT_TRUE(ui.Log.empty()) << ui.Log.front().Prompt;
        EXPECT_TRUE(SameAnimal(g::Animal, animal));
        EXPECT_EQ(g::Animal.AverageDailyGain, animal.AverageDailyGain);
        EXPECT_TRUE(fixtures::SameBytes(g::Management, management));
        EXPECT_TRUE(fixtures::SameBytes(g::DietResult, diet));
        ASSERT_EQ(g::FeedResults.UBound(), feeds.UBound());
        for (int i = feeds.LBound(); i <= feeds.UBound(); ++i)
            EXPECT_TRUE(fixtures::SameBytes(g::FeedResults(i), feeds(i))) << "feed " << i;
    }
}

// Growth targets that give no gain a record can hold: the default gain is 0 on every path that sets
// it, and the animal window shows the weight change of that 0, never the targets' overflow beside a
// gain left from an earlier age or another animal.
TEST_F(AnimalDefaultsSavedTest, TargetsThatGiveNoGainMakeTheDefaultGainZeroOnEveryPath) {
    Animal beyondGain = fixtures::GrowingHeifer();  // gains of 10^35 kg a day to its targets
    beyondGain.MatureWeight = 1e38f;
    Animal noTimeLeft = fixtures::GrowingHeifer();  // its first calving a moment away
    noTimeLeft.CurrentAge = 0;
    noTimeLeft.FirstCalvingAge = 1e-40f;
    ASSERT_FALSE(TargetAverageDailyGain(beyondGain));
    ASSERT_FALSE(TargetAverageDailyGain(noTimeLeft));
    // The model's own target gain, which a gain of 0 leaves it to, is beyond reach as well: its runs
    // say so, and nothing else is said.
    ui.OnUnanswered = [](const ui::ScriptedUI::Asked& asked) {
        if (asked.Title != "Results Out Of Reach") FailOnUnexpected(asked);
    };
    enum Path { kNewSession, kFileRead, kBoxTicked, kMatureWeightTyped };
    const struct {
        const char* what;
        const Animal* animal;  // with the default gain on and a gain of 800 g left in the record
        Path path;
        int16_t metric = kMetric;
    } cases[] = {
        {"a new session from a template beyond any gain", &beyondGain, kNewSession},
        {"a new session from a template with no time left", &noTimeLeft, kNewSession},
        {"a session file beyond any gain", &beyondGain, kFileRead},
        {"a session file with no time left", &noTimeLeft, kFileRead},
        {"the default-gain box ticked, beyond any gain", &beyondGain, kBoxTicked},
        {"the default-gain box ticked, no time left", &noTimeLeft, kBoxTicked},
        {"the default-gain box ticked, in imperial units", &beyondGain, kBoxTicked, kImperial},
        {"a mature weight typed beyond any gain", &beyondGain, kMatureWeightTyped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.animal->AverageDailyGain, 800);
        StartNew(c.metric);
        switch (c.path) {
            case kNewSession: {
                // The template's own animal row holds the animal for this case only.
                const int32_t templateRow = g::TemplateSession.AnimalID;
                g::CurrentSession.AnimalID = templateRow;
                LoadAnimal();
                const Animal templateAnimal = g::Animal;
                g::Animal = *c.animal;
                SaveAnimal();
                StartNew(c.metric);
                const Animal made = g::Animal;
                g::CurrentSession.AnimalID = templateRow;
                g::Animal = templateAnimal;
                SaveAnimal();
                g::CurrentSession.AnimalID = 0;
                g::Animal = made;
                break;
            }
            case kFileRead:
                g::Animal = *c.animal;
                ASSERT_TRUE(SaveAndReadAgain());
                break;
            case kBoxTicked:
                g::Animal = *c.animal;
                g::Animal.DefaultLWC.Value = 0;
                Open();
                Tick(kTypeGrid, 1, 1);
                break;
            case kMatureWeightTyped:
                g::Animal = *c.animal;
                g::Animal.MatureWeight = fixtures::GrowingHeifer().MatureWeight;
                Open();
                ASSERT_NE(g::Animal.AverageDailyGain, 0);
                ASSERT_TRUE(Type(kDescriptionGrid, 5, 1, "100000000000000000000000000000000000000"));
                ASSERT_FLOAT_EQ(g::Animal.MatureWeight, c.animal->MatureWeight);
                break;
        }
        EXPECT_EQ(g::Animal.MatureWeight, c.animal->MatureWeight);
        EXPECT_EQ(g::Animal.FirstCalvingAge, c.animal->FirstCalvingAge);
        EXPECT_EQ(g::Animal.DefaultLWC.Value, -1);
        EXPECT_EQ(g::Animal.AverageDailyGain, 0);
        // The window shows what the record holds, whether it set it or opens on it.
        if (c.path == kNewSession || c.path == kFileRead) Open();
        EXPECT_EQ(Text(kTypeGrid, 1, 2), "0.0000");
        EXPECT_EQ(form->ShownWeightChange(), 0);
        form->CancelClick();
        ui.Log.clear();
    }
}

// Choosing a lactating cow turns the ionophore off: OK stores that with the animal, Cancel puts the
// ionophore back with the animal.
TEST_F(AnimalDefaultsSavedTest, ALactatingCowChosenLosesItsIonophoreUntilCancel) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        StartNew(kMetric);
        Open();
        Choose("Heifer");
        form->OkClick();
        g::Management.Ionophore = 1;
        SaveManagement();

        Open();
        Choose("Lactating");
        ASSERT_TRUE(Type(kDescriptionGrid, 0, 1, "1"));
        ASSERT_TRUE(Type(kMilkGrid, 0, 1, "40"));
        EXPECT_EQ(g::Management.Ionophore, 0);
        ok ? form->OkClick() : form->CancelClick();
        EXPECT_EQ(g::Animal.AnimalType, ok ? 2 : 1);
        EXPECT_EQ(g::Management.Ionophore, ok ? 0 : 1);
        g::Management.Ionophore = 7;
        LoadManagement();
        EXPECT_EQ(g::Management.Ionophore, ok ? 0 : 1) << "as stored";
        EXPECT_TRUE(ui.Log.empty()) << ui.Log.front().Prompt;
    }
}

}  // namespace
