// The offers made while a feedbank or mix file is read compare the file's feeds with the feed
// library (the ration, the user's feedbanks) and may copy the library's values: a value still
// pending in a window is none of them, though another window's store (an amount typed in the ration
// window) has put it into the working database. The window holding it asks its question before the
// file is read, so that the read compares and copies what the user kept: the CP typed when Yes keeps
// it, the ration's own when No puts it back. With the real forms, dispatcher, readers, writers and
// store; the file a save writes is read back.
#include <string>
#include <vector>

#include "documents/ingredient_mixes_section.h"
#include "exit_test_support.h"
#include "model/feed_lists.h"
#include "shell/feed_list_operations.h"

namespace feedstest {
namespace {

constexpr int kRationAmountColumn = 2;

struct PendingCpCase {
    const char* name;
    bool inTables;  // the feed tables hold the CP (shown as the open's view), else the feed window
    bool mixFile;   // a mix file written by the program, else the document fixture Grains.fdb
    bool keepsCp;   // Yes at the window's question, else No
};

void PrintTo(const PendingCpCase& c, std::ostream* os) {
    *os << c.name;
}

class AFileReadWhileAWindowHoldsACp : public ExitTest, public ::testing::WithParamInterface<PendingCpCase> {
protected:
    // The first ingredient mix's feeds as the "[IngredientMixes]" section of a saved file has them,
    // read with the program's own reader and taken out of memory again.
    static FeedBank SavedIngredientMix(const std::string& path) {
        g::DocStream.OpenForReading(path);
        const std::string version = ReadDocVersionLine();
        do ReadDocLine();
        while (g::DocLine != "[IngredientMixes]" && !g::DocStream.AtEndOfStream());
        const int before = g::IngMixBanks.UBound();
        EXPECT_EQ(ReadIngredientMixesSection(-1, 0, version), 1) << path;
        g::DocStream.Close();
        FeedBank mix;
        if (g::IngMixBanks.UBound() > before)
            mix = g::IngMixBanks(before + 1);
        else
            ADD_FAILURE() << path << " holds no ingredient mix";
        while (g::IngMixBanks.UBound() > before) g::IngMixBanks.ReDimPreserve(g::IngMixBanks.UBound() - 1);
        return mix;
    }
};

TEST_P(AFileReadWhileAWindowHoldsACp, ComparesAndCopiesOnlyWhatTheUserKept) {
    const PendingCpCase& c = GetParam();
    const int lime = FindFeedByName(g::RationBank, "Limestone");
    ASSERT_GT(lime, 0);
    const float keptCp = g::RationBank.Values(lime).CP;
    std::string path = std::string(FEEDS_DOCUMENT_FIXTURES) + "Grains.fdb";
    if (c.mixFile) {
        // A mix of the ration's limestone with a CP of its own, saved to its file and taken out of the
        // library again.
        const int16_t mix = NewMix("Minerals");
        DropRationFeeds(mix, {lime});
        g::Feedbanks(mix).Values(1).CP = 9;
        path = File("Minerals.mix");
        ui.AnswerText(path);
        for (MenuItem* item : g::frmMain.Menus.Array("mnuSaveMix"))
            if (item->Caption == "Minerals") g::frmMain.MenuClick(*item);
        ASSERT_TRUE(g::FileSystem.FileExists(path));
        RemoveFeedbank(mix);
    }

    std::string question = FeedWindowQuestion();
    if (c.inTables) {
        TablesForm& tables = ShowFeedTablesOn(0);
        Grid& table = tables.vsgTab[1];
        ASSERT_TRUE(Type(table, lime, CpColumnOf(table), "20.5"));
        question = tables.Messages(16).Msg;
    } else {
        FeedForm& feed = OpenOnRation(lime);
        ShowTab(feed, "protein");
        ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 1, "20.5"));
    }
    ASSERT_FLOAT_EQ(g::RationBank.Values(lime).CP, 20.5f);
    // An amount typed in the ration window stores the ration, with the CP still pending.
    ASSERT_TRUE(Type(RationGrid(), 1, kRationAmountColumn, "7.5"));
    ASSERT_FLOAT_EQ(Stored("CP", g::RationBank.ID)[size_t(lime - 1)], 20.5f);
    ui.Log.clear();

    ui.AnswerText(path);
    ui.AnswerMsgBox(c.keepsCp ? ui::AnswerYes : ui::AnswerNo);  // the window's question
    ui.AnswerMsgBox(ui::AnswerYes);  // every feed of the record takes the library's values?
    DoCommand(c.mixFile ? cmdkey::kOpenMix : cmdkey::kOpenFeedbank, -1);

    const std::vector<std::string> asked = TakePrompts();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], question) << "asked before the file is read";
    EXPECT_EQ(asked[1].rfind(g::FormMessages(27), 0), 0u) << asked[1];
    // The ration's limestone as the answer left it, and the file's limestone took that value.
    const float cp = c.keepsCp ? 20.5f : keptCp;
    EXPECT_FLOAT_EQ(g::RationBank.Values(lime).CP, cp);
    EXPECT_FLOAT_EQ(Stored("CP", g::RationBank.ID)[size_t(lime - 1)], cp);
    const int16_t k = static_cast<int16_t>(g::Feedbanks.UBound());
    ASSERT_EQ(g::Feedbanks(k).Name, c.mixFile ? "Minerals" : "Grains");
    const FeedBank* holder = &g::Feedbanks(k);
    for (const FeedBank& mix : g::IngMixBanks)
        if (!c.mixFile && mix.ParentID == g::Feedbanks(k).ID && mix.Name == "Premix") holder = &mix;
    const int held = FindFeedByName(*holder, "Limestone");
    ASSERT_GT(held, 0);
    EXPECT_FLOAT_EQ(holder->Values(held).CP, cp);

    // File > Save As of the record read; its file holds the same.
    const std::string saved = File(c.mixFile ? "Kept.mix" : "Kept.fdb");
    ui.AnswerText(saved);
    for (MenuItem* item : g::frmMain.Menus.Array(c.mixFile ? "mnuSaveMix" : "mnuSaveFB"))
        if (item->Caption == g::Feedbanks(k).Name) g::frmMain.MenuClick(*item);
    ASSERT_TRUE(g::FileSystem.FileExists(saved));
    const FeedBank file = c.mixFile ? SavedFeeds(saved, "", "MX") : SavedIngredientMix(saved);
    const int inFile = FindFeedByName(file, "Limestone");
    ASSERT_GT(inFile, 0);
    EXPECT_FLOAT_EQ(file.Values(inFile).CP, cp);
}

const PendingCpCase kPendingCpCases[] = {
    {"FeedWindowFeedbankNo", false, false, false}, {"FeedWindowFeedbankYes", false, false, true},
    {"FeedWindowMixNo", false, true, false},       {"FeedWindowMixYes", false, true, true},
    {"FeedTablesFeedbankNo", true, false, false},  {"FeedTablesMixYes", true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, AFileReadWhileAWindowHoldsACp, ::testing::ValuesIn(kPendingCpCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
