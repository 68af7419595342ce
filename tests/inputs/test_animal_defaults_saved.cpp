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

    // Saves the session, closes it and opens the file again as the program does, then runs the
    // model as the opening does.
    bool SaveAndOpenAgain() {
        const std::string path = folder + "Herd.ssn";
        if (WriteDocumentSafely(path, WriteSessionDocument, kSessionFileNotWritten) != 6) return false;
        DeleteSessionRecords();
        NewSession();
        g::CurrentSession.SessionIsNew = kNo;
        g::DocStream.OpenForReading(path);
        if (ReadSessionFile(Now()) != 1) return false;
        return DoCalc(g::RationBank);
    }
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
