// What the feed-update window keeps: a value whose stored or derived values would not be finite is
// refused with the overflow message, whether it is typed into the keep column, taken from the file
// with the Use File box or kept with Keep Current Values, and the feed stays as it was; a keep cell
// whose text is no number is never kept as 0.
#include <cmath>
#include <cstring>

#include "upd_feeds_test_support.h"

namespace feedstest {
namespace {

class UpdFeedsKeptValues : public UpdFeedsTest {
protected:
    // The three ways a value reaches the keep column.
    enum class Way { Typed, UseFile, KeepCurrent };

    // Puts text into compare row of the first feed of a fresh window the way given, prepare having set
    // the working feed (its keep column showing it); true when the value was kept.
    bool Put(Way way, int row, const std::string& text, const std::function<void(FeedValues&)>& prepare) {
        record_ = Record("FB", {"Whole cottonseed", "Limestone"});
        if (way == Way::UseFile) SetUpdRowValue(record_.Values(1), row, ParseSingle(text));
        UpdFeedsForm& form = Start(record_);
        if (prepare) prepare(form.WorkBank.Values(1));
        ShowKeepValues(form);
        Grid& compare = Compare(form);
        switch (way) {
            case Way::Typed:
                compare.Select(row, UpdFeedsForm::kKeepCol);
                if (!compare.EditCell(row, UpdFeedsForm::kKeepCol, &text)) return false;
                if (compare.CommitEdit()) return true;
                EXPECT_TRUE(compare.IsEditing()) << "the editor stays open";
                compare.CancelEdit();
                return false;
            case Way::UseFile:
                EXPECT_TRUE(compare.ToggleCheck(row, UpdFeedsForm::kTakeFileCol));
                return compare.CellChecked(row, UpdFeedsForm::kTakeFileCol) == CheckChecked;
            case Way::KeepCurrent:
                compare.SetTextMatrix(row, UpdFeedsForm::kKeepCol, text);
                form.KeepCurrentValuesClick();
                return form.FeedsToUpdate[0].Done;
        }
        return false;
    }

    FeedBank record_;
};

const char* KeptValueWayName(int way) {
    return way == 0 ? "typed" : way == 1 ? "Use File" : "Keep Current Values";
}

TEST_F(UpdFeedsKeptValues, AValueWhoseStoredOrDerivedValuesOverflowIsRefusedAndTheFeedKept) {
    const auto fatShare = [](float tfaee) { return [tfaee](FeedValues& f) { f.TFAee = tfaee; }; };
    struct Case {
        const char* what;
        std::function<void(FeedValues&)> prepare;
        int row;
        std::string value;
        bool kept;
    };
    const Case cases[] = {
        {"EE 1e38: TFAdm overflows", fatShare(60), 19, "1E+38", false},
        {"EE 3.4e38", fatShare(60), 19, "3.4E+38", false},
        {"EE -3.4e38", fatShare(60), 19, "-3.4E+38", false},
        {"EE large but its fatty acids finite", fatShare(60), 19, "1E+36", true},
        {"sugars beside organic acids of -3e38: ChoB2 overflows", [](FeedValues& f) { f.ChoA2 = -3e38f; }, 4,
         "-3.4E+38", false},
        {"a fatty acid beside another of -3e38: Other overflows", [](FeedValues& f) { f.C14_0 = -3e38f; }, 22,
         "-3.4E+38", false},
        {"ash beside a CP of -3e38: NFC overflows", [](FeedValues& f) { f.CP = -3e38f; }, 12, "-3.4E+38",
         false},
        {"a value nothing follows from", nullptr, 79, "3.4E+38", true},
    };
    for (int way = 0; way < 3; ++way) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(KeptValueWayName(way)) + ": " + c.what);
            ui.Log.clear();
            // A refusal is one box; a value kept asks nothing (Keep Current Values moves on to the
            // second feed).
            if (!c.kept) ui.AnswerMsgBox(ui::AnswerOK);
            const bool kept = Put(static_cast<Way>(way), c.row, c.value, c.prepare);
            UpdFeedsForm& form = *Loaded();
            const FeedValues& feed = form.WorkBank.Values(1);
            EXPECT_EQ(kept, c.kept);
            if (c.kept) {
                EXPECT_TRUE(ui.Log.empty());
                EXPECT_EQ(UpdRowValue(feed, c.row), ParseSingle(c.value));
                if (c.row == 19) {
                    EXPECT_FLOAT_EQ(feed.TFAdm, feed.EE * feed.TFAee * 0.01f);
                    EXPECT_TRUE(std::isfinite(feed.Glycerol) && std::isfinite(feed.Pigment));
                }
            } else {
                EXPECT_EQ(Boxes(), std::vector<std::string>{Message(1)});
                EXPECT_EQ(ui.Log.empty() ? "" : ui.Log[0].Title, MessageTitle(1));
                // The working feed as prepared, nothing of the value in it.
                FeedValues prepared = rationtest::LibraryFeed("Whole cottonseed").second;
                if (c.prepare) c.prepare(prepared);
                EXPECT_EQ(std::memcmp(&feed, &prepared, sizeof feed), 0);
                EXPECT_FALSE(form.FeedsToUpdate[0].Done);
                EXPECT_EQ(Keep(form, 20), FormatGeneral(prepared.TFAdm));
                if (way == 1) {
                    EXPECT_EQ(Compare(form).CellChecked(c.row, UpdFeedsForm::kTakeFileCol), CheckUnchecked);
                }
                if (way == 2) {
                    EXPECT_EQ(Compare(form).Row(), c.row) << "the cell refused is current";
                }
            }
            form.CancelClick();
        }
    }
}

TEST_F(UpdFeedsKeptValues, KeepCurrentValuesKeepsNoTextThatIsNoNumber) {
    for (const std::string text : {"Infinity", "-Infinity", "NaN", "1E+39", ""}) {
        SCOPED_TRACE(text);
        ui.Log.clear();
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Put(Way::KeepCurrent, 13, text, nullptr));
        UpdFeedsForm& form = *Loaded();
        const int message = text == "1E+39" ? 1 : 0;
        EXPECT_EQ(Boxes(), std::vector<std::string>{Message(message)});
        const FeedValues library = rationtest::LibraryFeed("Whole cottonseed").second;
        EXPECT_EQ(std::memcmp(&form.WorkBank.Values(1), &library, sizeof library), 0) << "nothing kept, no 0";
        EXPECT_EQ(Compare(form).Row(), 13);
        form.CancelClick();
    }
}

}  // namespace
}  // namespace feedstest
