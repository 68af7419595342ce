// The check-list window driven without a display: what each view lists, ticking rows and the
// buttons' states, Remove and OK in each view (removal with the save offer, the mixes kept with a
// session, the ingredient mixes dropped, an edited feed's values copied), Cancel, the answer the
// callers read, and its texts in the dictionary.
#include <algorithm>
#include <functional>
#include <tuple>

#include "copy_feed_test_support.h"
#include "feeds/select_form.h"
#include "shell/command_dispatcher.h"
#include "shell/command_operations.h"
#include "shell/command_table.h"
#include "shell/feed_list_operations.h"
#include "shell/grid_helpers.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "shell/session_closing.h"
#include "store/select_window.h"
#include "tables/feed_tables_view.h"

namespace feedstest {
namespace {

// The platform's side of a modal show: the test plays the user while the window waits.
class ModalScript : public WindowHost {
public:
    void WindowMade(const std::string&, ChildWindow&) override {}
    void ShowWindow(ChildWindow& window, bool modal) override {
        if (modal && User) User(dynamic_cast<SelectForm&>(window));
    }
    void WindowUnloaded(ChildWindow&) override {}
    void ApplyFontToControls(ChildWindow&) override {}
    std::function<void(SelectForm&)> User;
};

class SelectTest : public CopyFeedTest {
protected:
    void SetUp() override {
        CopyFeedTest::SetUp();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"copyfeed", [] { return std::make_unique<CopyFeedForm>(); }},
                            {"Select", [] { return std::make_unique<SelectForm>(); }}});
    }
    void TearDown() override {
        g::Forms.Host = nullptr;
        CopyFeedTest::TearDown();
    }

    // The window as its callers show it; without a display the show returns at once and the
    // window waits, loaded, for the test's clicks.
    SelectForm& Open(const std::string& type, int16_t index, const std::string& feed, int16_t feedIndex,
                     const std::string& mode) {
        frmSelect().ShowCheckList(Request(type, index, feed, feedIndex, mode));
        SelectForm* form = g::Forms.Find<SelectForm>("Select");
        EXPECT_NE(form, nullptr);
        return *form;
    }
    static SelectForm* Loaded() { return g::Forms.Find<SelectForm>("Select"); }
    static CheckListRequest Request(const std::string& type, int16_t index, const std::string& feed,
                                    int16_t feedIndex, const std::string& mode) {
        CheckListRequest request;
        request.Job = mode == "REMOVE" ? CheckListJob::Remove
                      : mode == "SAVE" ? CheckListJob::Save
                                       : CheckListJob::Edit;
        request.FBType = type;
        request.FBIndex = index;
        request.FeedName = feed;
        request.FeedIndex = feedIndex;
        return request;
    }

    // A click on a row's tick box.
    static void Tick(SelectForm& form, int row) {
        Grid& grid = form.vsgSelect;
        grid.UserMouseDown(MouseLeft, 0, 10, 10, row, 0);
        grid.UserMouseUp(MouseLeft, 0, 10, 10);
    }
    static int RowOf(int entry) { return entry - g::Feedbanks.LBound(); }
    static std::vector<std::string> ShownNames(const SelectForm& form) {
        std::vector<std::string> names;
        for (int r = 0; r < form.vsgSelect.Rows(); ++r)
            if (!form.vsgSelect.RowHidden(r)) names.push_back(form.vsgSelect.TextMatrix(r, 0));
        return names;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const FeedBank& bank : g::Feedbanks) names.push_back(bank.Name);
        return names;
    }
    // A mix outside the session, as one opened from its file.
    int16_t LibraryMix(const std::string& name) {
        const int16_t k = AddRecord("MX", name, {{"Limestone", 1}});
        g::Feedbanks(k).ParentID = 0;
        g::Feedbanks(k).OwnFile = true;
        return k;
    }
    // An ingredient mix of the owner, standing for the owner's feed of that name.
    static int AddIngredientMix(FeedBank& owner, int feed) {
        FeedBank mix;
        mix.FBType = "IM";
        mix.Name = owner.Feeds(feed).Name;
        mix.ParentID = owner.ID;
        owner.Feeds(feed).IsIngredientMix = kYes;
        return g::IngMixBanks.Add(mix);
    }

    ModalScript host;
};

TEST_F(SelectTest, EveryTextTheWindowReadsIsInTheDictionary) {
    for (int16_t form : {SelectForm::kRemoveForm, SelectForm::kSaveForm, SelectForm::kEditForm}) {
        SCOPED_TRACE(form);
        const FormTexts t = DictionaryForm(form);
        for (const std::string* text : {&t.Caption, &t.Type1, &t.Type2, &t.Type3, &t.Cmd0, &t.Cmd1, &t.TT0,
                                        &t.TT1, &t.Fra0, &t.Grd1, &t.Fra2, &t.Fra3, &t.Grd0})
            EXPECT_FALSE(text->empty());
        EXPECT_NE(t.Fra0, t.Grd1) << "Check All's two captions tell its state apart";
    }
    const TextList<MessageText> offer = DictionaryMessages({SelectForm::kRemoveForm});
    ASSERT_GE(offer.UBound(), 0);
    EXPECT_FALSE(offer(0).Msg.empty());
    EXPECT_FALSE(offer(0).Title.empty());
}

TEST_F(SelectTest, RemoveListsOnlyTheCustomRecordsOfItsType) {
    const int16_t bank = AddRecord("FB", "Forages", {{"Limestone", 0}});
    const int16_t mix = AddRecord("MX", "Heifer Mix", {{"Limestone", 1}});
    struct Case {
        const char* type;
        std::vector<std::string> shown;
        std::string caption;
    };
    const FormTexts t = DictionaryForm(SelectForm::kRemoveForm);
    for (const Case& c : {Case{"FB", {"Forages"}, t.Caption + " " + t.Type1},
                          Case{"MX", {"Heifer Mix"}, t.Caption + " " + t.Type2}}) {
        SCOPED_TRACE(c.type);
        SelectForm& form = Open(c.type, 0, "", 0, "REMOVE");
        EXPECT_EQ(ShownNames(form), c.shown) << "the shipped library feedbank is never listed";
        EXPECT_EQ(form.Caption(), c.caption);
        EXPECT_EQ(form.vsgSelect.Rows(), g::Feedbanks.Count());
        const int entry = c.type == std::string("FB") ? bank : mix;
        EXPECT_EQ(form.Row(RowOf(entry)).Entry, entry);
        EXPECT_FALSE(form.RowChecked(RowOf(entry)));
        EXPECT_TRUE(form.OkEnabled);
        EXPECT_FALSE(form.RemoveEnabled);
        EXPECT_EQ(form.CheckAllCaption, t.Fra0);
        EXPECT_EQ(form.Placed.Window.Width, form.Placed.Remove.Right() + 240);
        EXPECT_GE(form.Placed.Grid.Width, form.vsgSelect.ColWidth(0) + 50);
        form.CancelClick();
        EXPECT_EQ(Loaded(), nullptr);
    }
}

TEST_F(SelectTest, ARemovalIsTickedAppliedWithRemoveAndDoneByOkWhileCancelRemovesNothing) {
    const int16_t a = AddRecord("FB", "Forages", {{"Limestone", 0}});
    const int16_t b = AddRecord("FB", "Grains", {{"Corn grain, ground", 0}});
    RebuildSaveMenus("fdb");
    const std::vector<std::string> before = Names();

    SelectForm& cancelled = Open("FB", 0, "", 0, "REMOVE");
    Tick(cancelled, RowOf(a));
    EXPECT_TRUE(cancelled.RowChecked(RowOf(a)));
    EXPECT_FALSE(cancelled.OkEnabled) << "a ticked row must be applied before OK";
    EXPECT_TRUE(cancelled.RemoveEnabled);
    cancelled.RemoveClick();
    EXPECT_TRUE(cancelled.vsgSelect.RowHidden(RowOf(a)));
    EXPECT_TRUE(cancelled.OkEnabled);
    cancelled.CancelClick();
    EXPECT_EQ(Names(), before);

    SelectForm& form = Open("FB", 0, "", 0, "REMOVE");
    Tick(form, RowOf(a));
    Tick(form, RowOf(b));
    Tick(form, RowOf(b));  // ticked and unticked again: kept
    EXPECT_FALSE(form.RowChecked(RowOf(b)));
    EXPECT_FALSE(form.OkEnabled) << "the other row is still ticked";
    form.RemoveClick();
    form.OkClick();
    EXPECT_EQ(Loaded(), nullptr);
    ASSERT_EQ(g::Feedbanks.UBound(), b - 1);
    EXPECT_EQ(g::Feedbanks(a).Name, "Grains");
    EXPECT_EQ(g::frmMain.Menus.Item("mnuSaveFB", 0).Caption, "Grains");
    EXPECT_TRUE(StoredNames(g::Feedbanks(a).ID).size() == 1);
}

// A store that fails on the second removal or store of the job, then works again.
TEST_F(SelectTest, AnOkAgainAfterAStoreErrorDoesOnlyWhatIsLeft) {
    const CommandOperations real = Operations();
    int removals = 0;
    Operations().RemoveFeedbank = [&](int16_t index) {
        if (++removals == 2) throw RunTimeError(errDeviceIO);
        real.RemoveFeedbank(index);
    };

    // A removal of two ticked feedbanks above one left alone.
    const int16_t a = AddRecord("FB", "Forages", {{"Limestone", 0}});
    const int16_t b = AddRecord("FB", "Grains", {{"Corn grain, ground", 0}});
    AddRecord("MX", "Untouched Mix", {{"Limestone", 1}});
    AddRecord("FB", "Minerals", {{"Limestone", 0}});
    const std::vector<std::string> before = Names();
    SelectForm& form = Open("FB", 0, "", 0, "REMOVE");
    Tick(form, RowOf(a));
    Tick(form, RowOf(b));
    form.RemoveClick();
    EXPECT_THROW(form.OkClick(), RunTimeError);
    ASSERT_EQ(Loaded(), &form) << "the window stays for another OK";
    form.OkClick();
    EXPECT_EQ(Loaded(), nullptr);
    std::vector<std::string> left(before.begin(), before.begin() + RowOf(a));
    left.insert(left.end(), {"Untouched Mix", "Minerals"});
    EXPECT_EQ(Names(), left) << "only the ticked records go";

    // The mixes kept with a session: one copy, whatever the store did on the way. The rows are
    // done from the last up, so the copy is made before the removal that fails. Mixes of the
    // session that files of their own hold go when unticked.
    Operations() = real;
    const int16_t dropped = AddRecord("MX", "Dropped Mix", {{"Limestone", 1}});
    g::Feedbanks(dropped).OwnFile = true;
    const int16_t library = LibraryMix("Library Mix");
    int removalsThen = 0;
    Operations().RemoveFeedbank = [&](int16_t index) {
        if (++removalsThen == 1) throw RunTimeError(errDeviceIO);
        real.RemoveFeedbank(index);
    };
    SelectForm& save = Open("MX", 0, "", 0, "SAVE");
    Tick(save, RowOf(library));
    // The session's mixes start ticked: both taken out.
    Tick(save, RowOf(dropped));
    std::string untouched = "Untouched Mix";
    g::Feedbanks(FindFeedbankByName(untouched)).OwnFile = true;
    Tick(save, RowOf(FindFeedbankByName(untouched)));
    save.RemoveClick();
    EXPECT_THROW(save.OkClick(), RunTimeError);
    save.OkClick();
    EXPECT_EQ(Loaded(), nullptr);
    int copies = 0;
    for (const FeedBank& bank : g::Feedbanks) copies += bank.Name == "Library Mix" ? 1 : 0;
    EXPECT_EQ(copies, 2) << "the library's own and one copy";
    const std::vector<std::string> names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Dropped Mix"), 0) << "the unticked session mix goes";
    Operations() = real;
}

TEST_F(SelectTest, TheSaveOfferBeforeARemovalKeepsTheRecordUnlessItWasSavedOrTheUserSaidNo) {
    struct Case {
        const char* what;
        int answer;
        SaveAnswer save;  // the file dialog's outcome after Yes
        bool removed;
        bool saveAsked;
    };
    const Case cases[] = {
        {"Yes, saved", ui::AnswerYes, SaveAnswer::Saved, true, true},
        {"Yes, file dialog cancelled", ui::AnswerYes, SaveAnswer::Cancelled, false, true},
        {"No", ui::AnswerNo, SaveAnswer::Saved, true, false},
        {"Cancel", ui::AnswerCancel, SaveAnswer::Saved, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int16_t k = AddRecord("MX", "Changed Mix", {{"Limestone", 1}});
        g::Feedbanks(k).Changed = kYes;
        int saves = 0;
        Operations().SaveFeedbankOrMixAs = [&](int16_t index) {
            EXPECT_EQ(index, k);
            ++saves;
            return c.save;
        };
        ui.Log.clear();
        SelectForm& form = Open("MX", 0, "", 0, "REMOVE");
        Tick(form, RowOf(k));
        ui.AnswerMsgBox(c.answer);
        if (!c.removed) ui.AnswerMsgBox(ui::AnswerOK);
        form.RemoveClick();
        ASSERT_EQ(ui.Log.size(), c.removed ? 1u : 2u);
        EXPECT_EQ(ui.Log[0].Style, ui::MsgYesNoCancel);
        EXPECT_EQ(ui.Log[0].Title, DictionaryMessages({18})(0).Title);
        // A record kept is named, with why it stays.
        if (!c.removed) {
            EXPECT_EQ(ui.Log[1].Prompt, "\"Changed Mix\" " + DictionaryMessages({18})(1).Msg);
        }
        EXPECT_EQ(saves, c.saveAsked ? 1 : 0);
        EXPECT_EQ(form.vsgSelect.RowHidden(RowOf(k)), c.removed) << "a kept record stays listed, unticked";
        EXPECT_TRUE(form.OkEnabled);
        form.OkClick();
        const bool present = k <= g::Feedbanks.UBound() && g::Feedbanks(k).Name == "Changed Mix";
        EXPECT_EQ(present, !c.removed);
        if (present) {
            EXPECT_EQ(g::Feedbanks(k).Changed, kYes) << "its changes are still to be saved";
            RemoveFeedbank(k);
        }
    }
}

TEST_F(SelectTest, SavingASessionKeepsTheTickedMixesAndDropsTheOthers) {
    const int32_t ration = g::RationBank.ID;
    const int16_t library = LibraryMix("Library Mix");
    const int libraryMixOwn = AddIngredientMix(g::Feedbanks(library), 1);
    {
        FeedBank& mix = g::IngMixBanks(libraryMixOwn);
        mix.ResizeFeeds(1);
        auto [header, values] = rationtest::LibraryFeed("Corn grain, ground");
        header.rowID = 1;
        mix.Feeds(1) = header;
        mix.Values(1) = values;
        SaveFeedBank(mix);
    }
    const int32_t libraryID = g::Feedbanks(library).ID;
    const int32_t ingredientMixID = g::IngMixBanks(libraryMixOwn).ID;
    const int mixesBefore = g::IngMixBanks.Count();
    const int16_t kept = AddRecord("MX", "Kept Mix", {{"Limestone", 1}});
    // Unticked below: a mix that a file of its own holds as it is, one with changes in no file, and
    // one unchanged since the session's file took it, which holds it alone.
    const int16_t dropped = AddRecord("MX", "Dropped Mix", {{"Limestone", 1}});
    g::Feedbanks(dropped).OwnFile = true;
    const int16_t unsaved = AddRecord("MX", "Unsaved Mix", {{"Limestone", 1}});
    g::Feedbanks(unsaved).Changed = kYes;
    g::Feedbanks(unsaved).OwnFile = true;
    const int16_t written = AddRecord("MX", "Written Mix", {{"Limestone", 1}});
    const int count = g::Feedbanks.Count();

    SelectForm& form = Open("MX", 0, "", 0, "SAVE");
    EXPECT_EQ(ShownNames(form), (std::vector<std::string>{"Library Mix", "Kept Mix", "Dropped Mix",
                                                          "Unsaved Mix", "Written Mix"}));
    EXPECT_FALSE(form.RowChecked(RowOf(library)));
    for (int16_t k : {kept, dropped, unsaved, written})
        EXPECT_TRUE(form.RowChecked(RowOf(k))) << "the session holds it";
    Tick(form, RowOf(library));
    Tick(form, RowOf(dropped));
    Tick(form, RowOf(unsaved));
    Tick(form, RowOf(written));
    form.RemoveClick();
    EXPECT_TRUE(ShownNames(form).empty()) << "Remove hides every row in this view";
    form.OkClick();

    EXPECT_EQ(Names().back(), "Library Mix") << "a copy joins the session";
    EXPECT_EQ(g::Feedbanks.Count(), count) << "one copy added, one mix removed";
    const FeedBank& copy = g::Feedbanks(g::Feedbanks.UBound());
    EXPECT_EQ(copy.ParentID, ration);
    EXPECT_NE(copy.ID, 0) << "the copy is stored as a record of its own";
    EXPECT_NE(copy.ID, libraryID);
    EXPECT_EQ(copy.FBIndex, g::Feedbanks.UBound());
    EXPECT_EQ(StoredNames(copy.ID), CopyFeedTest::Names(copy));
    ASSERT_EQ(g::IngMixBanks.Count(), mixesBefore + 1) << "the copy owns a copy of the ingredient mix";
    const FeedBank& copiedMix = g::IngMixBanks(g::IngMixBanks.UBound());
    EXPECT_EQ(copiedMix.ParentID, copy.ID);
    EXPECT_NE(copiedMix.ID, ingredientMixID);
    EXPECT_NE(copiedMix.ID, 0);
    EXPECT_EQ(g::Feedbanks(library).ParentID, 0) << "the library's own stays as it was";
    EXPECT_EQ(g::Feedbanks(kept).Name, "Kept Mix");
    EXPECT_EQ(g::Feedbanks(kept).ParentID, ration) << "a ticked mix of the session is neither copied nor removed";
    // The unticked mix that its own file holds is gone; those no other file holds stay loaded,
    // outside the session, counted as changed, so that the exit asks about them.
    EXPECT_EQ(g::Feedbanks(dropped).Name, "Unsaved Mix");
    EXPECT_EQ(g::Feedbanks(written - 1).Name, "Written Mix");
    for (int16_t k : {dropped, static_cast<int16_t>(written - 1)}) {
        EXPECT_EQ(g::Feedbanks(k).ParentID, 0);
        EXPECT_EQ(g::Feedbanks(k).Changed, kYes);
    }

    // Taking the copy out again leaves the library's mix whole, in memory and in the store.
    RemoveFeedbank(static_cast<int16_t>(g::Feedbanks.UBound()));
    EXPECT_EQ(g::Feedbanks(library).ID, libraryID);
    EXPECT_EQ(StoredNames(libraryID), CopyFeedTest::Names(g::Feedbanks(library)));
    EXPECT_EQ(g::IngMixBanks.Count(), mixesBefore);
    EXPECT_EQ(g::IngMixBanks(libraryMixOwn).ID, ingredientMixID);
    EXPECT_EQ(g::IngMixBanks(libraryMixOwn).ParentID, libraryID);
    EXPECT_EQ(StoredNames(ingredientMixID), CopyFeedTest::Names(g::IngMixBanks(libraryMixOwn)));
}

TEST_F(SelectTest, AMixMadeInASessionNotYetStoredIsKeptOnceNotCopied) {
    g::RationBank.ID = 0;
    const int16_t k = AddRecord("MX", "Heifer Mix", {{"Limestone", 1}});
    ASSERT_EQ(g::Feedbanks(k).ParentID, 0);
    const int count = g::Feedbanks.Count();
    SelectForm& form = Open("MX", 0, "", 0, "SAVE");
    EXPECT_TRUE(form.RowChecked(RowOf(k))) << "the session holds it";
    form.RemoveClick();
    form.OkClick();
    EXPECT_EQ(g::Feedbanks.Count(), count);
    EXPECT_EQ(g::Feedbanks(k).Name, "Heifer Mix");
}

TEST_F(SelectTest, OkAtOnceKeepsTheSessionsMixesAndAddsNone) {
    AddRecord("MX", "Session Mix", {{"Limestone", 1}});
    LibraryMix("Library Mix");
    SelectForm& form = Open("MX", 0, "", 0, "SAVE");
    EXPECT_TRUE(form.OkEnabled);
    EXPECT_TRUE(form.RemoveEnabled) << "a ticked row can be applied";
    EXPECT_EQ(form.CheckAllCaption, form.ClearText);
    form.OkClick();
    std::vector<std::string> mixes;
    for (const FeedBank& bank : g::Feedbanks)
        if (bank.FBType == "MX") mixes.push_back(bank.Name + (bank.ParentID == g::RationBank.ID ? " (session)" : ""));
    EXPECT_EQ(mixes, (std::vector<std::string>{"Session Mix (session)", "Library Mix"}));
}

TEST_F(SelectTest, TheIngredientMixesOfTheOwnerStartTickedAndUntickedOnesGoWithTheirFeedsFlag) {
    struct Case {
        const char* owner;
        bool ration;
    };
    for (const Case& c : {Case{"ration", true}, Case{"feedbank", false}}) {
        SCOPED_TRACE(c.owner);
        const int16_t k = c.ration ? 0 : AddRecord("FB", "Forages", {{"Limestone", 0}, {"Corn grain, ground", 0}});
        FeedBank& owner = c.ration ? g::RationBank : g::Feedbanks(k);
        const int other = AddRecord("FB", "Other", {{"Limestone", 0}});
        const int first = AddIngredientMix(owner, 1);
        AddIngredientMix(g::Feedbanks(other), 1);  // another owner's: not listed
        const int second = AddIngredientMix(owner, 2);

        SelectForm& form = Open("IM", k, "", 0, "SAVE");
        EXPECT_EQ(form.vsgSelect.Rows(), g::IngMixBanks.Count());
        EXPECT_EQ(ShownNames(form), (std::vector<std::string>{owner.Feeds(1).Name, owner.Feeds(2).Name}));
        EXPECT_TRUE(form.RowChecked(first - 1));
        EXPECT_FALSE(form.OkEnabled) << "ticked rows wait for Remove";
        EXPECT_TRUE(form.RemoveEnabled);
        EXPECT_EQ(form.CheckAllCaption, form.ClearText);
        Tick(form, first - 1);
        EXPECT_FALSE(form.OkEnabled) << "the second row is still ticked";
        Tick(form, second - 1);
        EXPECT_TRUE(form.OkEnabled);
        Tick(form, second - 1);
        form.RemoveClick();
        form.OkClick();

        EXPECT_EQ(g::IngMixBanks.Count(), 2);
        EXPECT_EQ(g::IngMixBanks(2).Name, owner.Feeds(2).Name) << "the ticked one stays";
        EXPECT_EQ(owner.Feeds(1).IsIngredientMix, kNo);
        EXPECT_EQ(owner.Feeds(2).IsIngredientMix, kYes);
        g::IngMixBanks.Clear();
        if (!c.ration) RemoveFeedbank(k);
    }
}

TEST_F(SelectTest, CheckAllTicksEveryShownRowAndClearsThemAgain) {
    AddRecord("FB", "Forages", {{"Limestone", 0}});
    AddRecord("FB", "Grains", {{"Limestone", 0}});
    SelectForm& form = Open("FB", 0, "", 0, "REMOVE");
    form.CheckAllClick();
    for (int r = 0; r < form.vsgSelect.Rows(); ++r) {
        const bool shown = !form.vsgSelect.RowHidden(r);
        EXPECT_EQ(form.RowChecked(r), shown) << r;
        EXPECT_EQ(form.Row(r).Offered, shown) << r;
    }
    EXPECT_EQ(form.CheckAllCaption, form.ClearText);
    EXPECT_FALSE(form.OkEnabled);
    form.CheckAllClick();
    EXPECT_FALSE(form.vsgSelect.CellChecked(RowOf(g::Feedbanks.UBound()), 0) == CheckChecked);
    EXPECT_FALSE(form.RowChecked(RowOf(g::Feedbanks.UBound())));
    EXPECT_EQ(form.CheckAllCaption, form.CheckAllText);
    EXPECT_TRUE(form.OkEnabled);
    form.CancelClick();
}

TEST_F(SelectTest, EditOffersTheOtherCustomRecordsHoldingTheFeedAndCopiesItsValuesIntoTheTickedOnes) {
    const int16_t edited = AddRecord("FB", "Edited", {{"Corn grain, ground", 0}, {"Limestone", 0}});
    const int16_t bank = AddRecord("FB", "Minerals", {{"Corn grain, ground", 0}, {"Limestone", 2}});
    g::Feedbanks(bank).Feeds(2).Name = "  LIMESTONE ";
    const int16_t mix = AddRecord("MX", "No Limestone", {{"Corn grain, ground", 1}});
    (void)mix;
    // An ingredient mix holding the feed, of an owner not loaded: its upkeep touches nothing else.
    FeedBank holder;
    holder.FBType = "IM";
    holder.Name = "Mineral Premix";
    holder.ParentID = -1;
    holder.ResizeFeeds(1);
    std::tie(holder.Feeds(1), holder.Values(1)) = rationtest::LibraryFeed("Limestone");
    holder.Feeds(1).Name = "limestone";
    holder.Values(1).WeightFed = 1;
    const int im = g::IngMixBanks.Add(holder);
    g::Feedbanks(edited).Values(2).CP = 12.5f;
    const FeedValues values = g::Feedbanks(edited).Values(2);

    SelectForm& form = Open("FB", edited, "Limestone", 2, "EDIT");
    const int mixes = g::IngMixBanks.Count();
    EXPECT_EQ(form.vsgSelect.Rows(), g::Feedbanks.Count() + 1 + mixes);
    EXPECT_EQ(form.Caption(), DictionaryForm(20).Caption + " Limestone");
    // The ration, the ingredient mix and the other feedbank; never the edited record itself, nor the
    // shipped library, nor a record without the feed.
    EXPECT_EQ(ShownNames(form), (std::vector<std::string>{g::RationBank.Name, g::IngMixBanks(im).Name, "Minerals"}));
    // Each row names where the same-named feed stands: the ration's feed 9, the mix's feed 1, the
    // feedbank's feed 2 (its name written otherwise).
    const auto where = [&](int row) {
        const CheckListRow& at = form.Row(row);
        return at.Type + " " + std::to_string(at.Entry) + " " + std::to_string(at.Feed);
    };
    EXPECT_EQ(where(0), "RA 0 9");
    EXPECT_EQ(where(im), "IM " + std::to_string(im) + " 1");
    EXPECT_EQ(where(mixes + bank), "FB " + std::to_string(bank) + " 2");
    EXPECT_FALSE(form.OkEnabled);
    EXPECT_FALSE(form.RemoveEnabled);

    const FeedValues rationBefore = g::RationBank.Values(9);
    Tick(form, mixes + bank);
    form.RemoveClick();
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(2).CP, values.CP);
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(2).WeightFed, 2) << "the amount stays the target's";
    EXPECT_EQ(g::Feedbanks(bank).Changed, kYes);
    EXPECT_FLOAT_EQ(g::RationBank.Values(9).CP, rationBefore.CP) << "the unticked ration";
    ASSERT_NE(Loaded(), nullptr) << "rows are left";
    EXPECT_TRUE(form.OkEnabled);

    // Ticking the rows left and applying them closes the window.
    Tick(form, 0);
    Tick(form, im);
    form.RemoveClick();
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_FLOAT_EQ(g::RationBank.Values(9).CP, values.CP);
    EXPECT_FLOAT_EQ(g::RationBank.Values(9).WeightFed, rationBefore.WeightFed);
}

// Names are matched as the spread of an edit matches them: every blank removed, any case.
TEST_F(SelectTest, EditOffersFeedsWhoseNamesDifferOnlyInBlanksOrCase) {
    for (const char* held : {"LimeStone", "  lime stone ", "LIME  STONE", "Lime Stone"}) {
        SCOPED_TRACE(held);
        const int16_t edited = AddRecord("FB", "Edited", {{"Limestone", 0}});
        g::Feedbanks(edited).Feeds(1).Name = "Lime Stone";
        const int16_t other = AddRecord("FB", "Minerals", {{"Corn grain, ground", 0}, {"Limestone", 0}});
        g::Feedbanks(other).Feeds(2).Name = held;
        SelectForm& form = Open("FB", edited, "Lime Stone", 1, "EDIT");
        const int row = g::IngMixBanks.Count() + other;
        ASSERT_FALSE(form.vsgSelect.RowHidden(row));
        EXPECT_EQ(form.Row(row).Feed, 2);
        EXPECT_EQ(ShownNames(form), (std::vector<std::string>{g::RationBank.Name, "Minerals"}))
            << "the ration's Limestone too, never the edited record";
        form.CancelClick();
        RemoveFeedbank(other);
        RemoveFeedbank(edited);
    }
}

// A record whose feed of the name holds typed edits still to be offered is not listed: its own
// offer comes. The feed's own wait decides: a feed without it is listed though its record waits for
// another feed's offer, and so is a feed that keeps its Changed mark after an offer that went
// nowhere.
TEST_F(SelectTest, EditNeverOffersAFeedWhoseOwnEditsWait) {
    const int16_t edited = AddRecord("FB", "Edited", {{"Limestone", 0}});
    const int16_t waiting = AddRecord("FB", "Waiting", {{"Limestone", 0}});
    const int16_t offered = AddRecord("MX", "Offered", {{"Limestone", 1}});
    const int16_t marked = AddRecord("MX", "Marked", {{"Limestone", 1}});
    g::Feedbanks(waiting).Feeds(1).Changed = kYes;
    g::Feedbanks(waiting).Feeds(1).OfferWaiting = true;
    g::Feedbanks(offered).FeedChanged = kYes;
    g::Feedbanks(offered).Feeds(1).Changed = kNo;
    g::Feedbanks(marked).Feeds(1).Changed = kYes;
    g::RationBank.FeedChanged = kYes;
    g::RationBank.Feeds(9).Changed = kYes;
    g::RationBank.Feeds(9).OfferWaiting = true;
    SelectForm& form = Open("FB", edited, "Limestone", 1, "EDIT");
    EXPECT_EQ(ShownNames(form), (std::vector<std::string>{"Offered", "Marked"}));
    form.CancelClick();
}

// A record holding the feed twice is offered once, and a tick reaches every feed of the name there
// that does not wait for its own offer: a waiting first feed neither hides the second nor takes
// the values.
TEST_F(SelectTest, EditReachesEveryFeedOfTheNameInATickedRecordButAWaitingOne) {
    const int16_t edited = AddRecord("FB", "Edited", {{"Limestone", 0}});
    g::Feedbanks(edited).Values(1).CP = 12.5f;
    for (const bool firstWaits : {false, true}) {
        SCOPED_TRACE(firstWaits);
        const int16_t twice =
            AddRecord("MX", "Twice", {{"Limestone", 1}, {"Corn grain, ground", 1}, {"Limestone", 2}});
        g::Feedbanks(twice).Feeds(3).Name = "lime stone";
        g::Feedbanks(twice).Feeds(1).OfferWaiting = firstWaits;
        const float ownCp = g::Feedbanks(twice).Values(1).CP;
        ASSERT_NE(ownCp, 12.5f);
        SelectForm& form = Open("FB", edited, "Limestone", 1, "EDIT");
        const int row = g::IngMixBanks.Count() + RowOf(twice) + 1;
        ASSERT_FALSE(form.vsgSelect.RowHidden(row));
        EXPECT_EQ(form.Row(row).Feed, firstWaits ? 3 : 1);
        Tick(form, row);
        form.RemoveClick();
        form.CancelClick();
        EXPECT_FLOAT_EQ(g::Feedbanks(twice).Values(1).CP, firstWaits ? ownCp : 12.5f);
        EXPECT_FLOAT_EQ(g::Feedbanks(twice).Values(3).CP, 12.5f);
        EXPECT_FLOAT_EQ(g::Feedbanks(twice).Values(3).WeightFed, 2) << "the amount stays the target's";
        RemoveFeedbank(twice);
    }
}

TEST_F(SelectTest, EditOfARationFeedNeverOffersTheRation) {
    const int16_t bank = AddRecord("FB", "Minerals", {{"Limestone", 0}});
    SelectForm& form = Open("RA", 0, g::RationBank.Feeds(9).Name, 9, "EDIT");
    EXPECT_EQ(ShownNames(form), std::vector<std::string>{"Minerals"});
    EXPECT_TRUE(form.vsgSelect.RowHidden(0));
    EXPECT_EQ(form.Row(bank).Entry, bank);
    form.CancelClick();
}

TEST_F(SelectTest, TheListAnswersOkOnlyWhenItsJobWasDone) {
    AddRecord("FB", "Minerals", {{"Limestone", 0}});
    g::Forms.Host = &host;
    struct Case {
        const char* what;
        const char* mode;
        std::function<void(SelectForm&)> user;
        DialogAnswer answer;
    };
    const Case cases[] = {
        {"Cancel", "REMOVE", [](SelectForm& form) { form.CancelClick(); }, DialogAnswer::Cancel},
        {"OK", "REMOVE", [](SelectForm& form) { form.OkClick(); }, DialogAnswer::OK},
        {"the edit list cancelled", "EDIT", [](SelectForm& form) { form.CancelClick(); },
         DialogAnswer::Cancel},
        {"the last edit row applied", "EDIT",
         [](SelectForm& form) {
             form.CheckAllClick();
             form.RemoveClick();
         },
         DialogAnswer::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = false;
        host.User = [&](SelectForm& form) {
            shown = true;
            c.user(form);
        };
        const bool edit = c.mode == std::string("EDIT");
        EXPECT_EQ(frmSelect().ShowCheckList(
                      Request(edit ? "RA" : "FB", 0, edit ? "Limestone" : "", edit ? 9 : 0, c.mode)),
                  c.answer);
        EXPECT_TRUE(shown);
        EXPECT_EQ(Loaded(), nullptr);
    }
}

// An edit list with no row to offer is never put on the screen: the registry unloads it after its
// Load, unseen, and the caller goes on as after the last row was applied.
TEST_F(SelectTest, AnEditListWithNoRowIsNeverShown) {
    AddRecord("FB", "Minerals", {{"Limestone", 0}});
    const int16_t own = AddRecord("MX", "Own Mix", {{"Salt", 1}});
    g::Feedbanks(own).Feeds(1).Name = "Salt Block";
    g::Forms.Host = &host;
    bool shown = false;
    host.User = [&](SelectForm& form) {
        shown = true;
        form.CancelClick();
    };
    struct Case {
        const char* what;
        CheckListRequest request;
    };
    const Case cases[] = {
        {"a name no other record holds", Request("RA", 0, "Kelp Meal", 9, "EDIT")},
        {"a name only the edited record holds", Request("MX", own, "Salt Block", 1, "EDIT")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown = false;
        EXPECT_EQ(frmSelect().ShowCheckList(c.request), DialogAnswer::OK);
        EXPECT_FALSE(shown);
        EXPECT_EQ(Loaded(), nullptr);
    }
    // The same registry still shows a list that has a row.
    EXPECT_EQ(frmSelect().ShowCheckList(Request("RA", 0, "Limestone", 9, "EDIT")), DialogAnswer::Cancel);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Loaded(), nullptr);
}

// The feed tables' OK spreads an edit of the ration's feed: the list the user chooses from offers
// every record whose feed has the name written with other case or blanks, and no list (nor any
// question) comes when no other record holds the name.
TEST_F(SelectTest, TheFeedTablesOkOffersEverySameNamedFeedHoweverItsNameIsWritten) {
    RecordingDispatcher sent;
    SetCommandDispatcher(&sent);
    g::Forms.Host = &host;
    const auto holding = [this](const char* record, const char* feed) {
        const int16_t k = AddRecord("FB", record, {{"Limestone", 0}});
        g::Feedbanks(k).Feeds(1).Name = feed;
        SaveFeedBank(g::Feedbanks(k));
        g::Feedbanks(k).Changed = kNo;
        return k;
    };
    holding("Upper", "LIMESTONE");
    holding("Surrounded", "  Limestone   ");
    holding("Inner", "Lime  stone");
    holding("Other", "Limestones");
    ASSERT_EQ(g::RationBank.Feeds(9).Name, "Limestone");
    int cp = 0;
    for (const FeedTableColumn& c : FeedTableLayoutFor("protein")->Columns)
        if (std::string(c.Field) == "CP") cp = c.Col;
    const auto typeAndOk = [&](int feed) {
        auto& tables = g::Forms.Load<TablesForm>(TablesForm::kKey);
        tables.SetPassTabKey("protein");
        tables.SetPassViewKey("dict");
        g::Forms.Show(tables);
        Grid& grid = tables.vsgTab[1];
        ASSERT_TRUE(grid.EditCell(feed, cp));
        grid.UserEditText("31");
        ASSERT_TRUE(grid.CommitEdit());
        tables.ButtonClick(0);
    };

    std::vector<std::string> offered;
    host.User = [&](SelectForm& form) {
        offered = ShownNames(form);
        form.CancelClick();
    };
    // Not every feed everywhere; this feed, chosen from the list.
    ui.AnswerMsgBox(ui::AnswerNo);
    ui.AnswerMsgBox(ui::AnswerYes);
    typeAndOk(9);
    EXPECT_EQ(offered, (std::vector<std::string>{"Upper", "Surrounded", "Inner"}));
    EXPECT_FLOAT_EQ(g::RationBank.Values(9).CP, 31);
    EXPECT_EQ(g::RationBank.FeedChanged, kNo);

    // Feed 1's name is held by the ration alone: no question, no list.
    offered = {"not shown"};
    const size_t asked = ui.Log.size();
    typeAndOk(1);
    EXPECT_EQ(offered, std::vector<std::string>{"not shown"});
    EXPECT_EQ(ui.Log.size(), asked);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 31);
    SetCommandDispatcher(nullptr);
}

TEST_F(SelectTest, RemoveFeedbankFromTheMenuShowsTheListAndForgetsItsCancel) {
    AddRecord("FB", "Forages", {{"Limestone", 0}});
    RebuildSaveMenus("fdb");
    g::Forms.Host = &host;
    std::string caption;
    host.User = [&](SelectForm& form) {
        caption = form.Caption();
        form.CancelClick();
    };
    g::frmMain.ShowRemoveList("FB");
    EXPECT_EQ(caption, DictionaryForm(18).Caption + " " + DictionaryForm(18).Type1);
    EXPECT_EQ(Names().back(), "Forages");
}

TEST_F(SelectTest, ACancelledListStopsTheSessionSaveAndATickedMixGoesWithIt) {
    InstallCommandDispatcher();
    const int16_t mix = AddRecord("MX", "Session Mix", {{"Limestone", 1}});
    RebuildSaveMenus("mix");
    int saved = 0;
    Operations().SaveSessionAs = [&] {
        ++saved;
        return SaveAnswer::Saved;
    };
    Operations().SaveSessionToItsFile = Operations().SaveSessionAs;
    g::Forms.Host = &host;

    host.User = [](SelectForm& form) { form.CancelClick(); };
    DoCommand("savesession", -1);
    EXPECT_EQ(saved, 0) << "Cancel stops the save";
    EXPECT_EQ(Names().back(), "Session Mix");

    host.User = [mix](SelectForm& form) {
        EXPECT_TRUE(form.RowChecked(RowOf(mix)));
        form.RemoveClick();
        form.OkClick();
    };
    DoCommand("savesession", -1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(g::Feedbanks(mix).ParentID, g::RationBank.ID);
    EXPECT_EQ(Loaded(), nullptr);
}

// Saving a session again keeps the mixes its file already holds unless the user unticks them: the
// list shows them ticked, so that a plain OK writes them again; mixes that are not with the session
// start unticked.
TEST_F(SelectTest, ASecondSaveKeepsTheSessionsMixesUnlessUnticked) {
    InstallCommandDispatcher();
    LibraryMix("MixS");
    LibraryMix("MixT");
    RebuildSaveMenus("mix");
    // What the session file gets: the mixes the session holds when it is written.
    std::vector<std::vector<std::string>> files;
    Operations().SaveSessionAs = [&] {
        std::vector<std::string> held;
        for (const FeedBank& bank : g::Feedbanks)
            if (bank.FBType == "MX" && bank.ParentID == g::RationBank.ID) held.push_back(bank.Name);
        files.push_back(held);
        return SaveAnswer::Saved;
    };
    Operations().SaveSessionToItsFile = Operations().SaveSessionAs;
    g::Forms.Host = &host;
    // The list as it opens: each shown row's name and tick.
    std::vector<std::vector<std::string>> lists;
    const auto seen = [&](const SelectForm& form) {
        std::vector<std::string> rows;
        for (int r = 0; r < form.vsgSelect.Rows(); ++r)
            if (!form.vsgSelect.RowHidden(r))
                rows.push_back(form.vsgSelect.TextMatrix(r, 0) + (form.RowChecked(r) ? " ticked" : ""));
        lists.push_back(rows);
    };
    const auto rowNamed = [](const SelectForm& form, const std::string& name, bool ofSession) {
        for (int r = 0; r < form.vsgSelect.Rows(); ++r) {
            const int entry = form.Row(r).Entry;
            if (!form.vsgSelect.RowHidden(r) && g::Feedbanks(entry).Name == name &&
                (g::Feedbanks(entry).ParentID == g::RationBank.ID) == ofSession)
                return r;
        }
        ADD_FAILURE() << "no row " << name;
        return 0;
    };

    // The first save: both mixes ticked join the session.
    host.User = [&](SelectForm& form) {
        seen(form);
        Tick(form, rowNamed(form, "MixS", false));
        Tick(form, rowNamed(form, "MixT", false));
        form.RemoveClick();
        form.OkClick();
    };
    DoCommand("savesession", -1);
    // The second, from the toolbar: OK without touching a box.
    host.User = [&](SelectForm& form) {
        seen(form);
        form.OkClick();
    };
    DoCommand("savesession", -1);
    // The third: MixS unticked leaves the session.
    host.User = [&](SelectForm& form) {
        seen(form);
        Tick(form, rowNamed(form, "MixS", true));
        EXPECT_FALSE(form.OkEnabled) << "MixT is still ticked: Remove first";
        form.RemoveClick();
        form.OkClick();
    };
    DoCommand("savesession", -1);

    EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{
                         {"MixS", "MixT"},
                         // The copies are made from the last row up.
                         {"MixS", "MixT", "MixT ticked", "MixS ticked"},
                         {"MixS", "MixT", "MixT ticked", "MixS ticked"},
                     }));
    EXPECT_EQ(files, (std::vector<std::vector<std::string>>{{"MixT", "MixS"}, {"MixT", "MixS"}, {"MixT"}}));
    const std::vector<std::string> names = Names();
    EXPECT_EQ(names.back(), "MixT") << "the session's MixS is gone, the library's stays";
    EXPECT_EQ(std::count(names.begin(), names.end(), "MixS"), 1);
}

// Saving a session with a mix of its own and an ingredient mix of the ration: the mixes' list
// first, the ingredient mixes' list only after it was not cancelled, and the file only when
// neither was.
TEST_F(SelectTest, SavingASessionAsksAboutItsMixesThenItsIngredientMixesUnlessCancelled) {
    InstallCommandDispatcher();
    AddRecord("MX", "Session Mix", {{"Limestone", 1}});
    AddIngredientMix(g::RationBank, 9);
    RebuildSaveMenus("mix");
    int saved = 0;
    Operations().SaveSessionAs = [&] {
        ++saved;
        return SaveAnswer::Saved;
    };
    Operations().SaveSessionToItsFile = Operations().SaveSessionAs;
    g::Forms.Host = &host;
    struct Case {
        const char* what;
        bool cancelMixes, cancelIngredientMixes;
        std::vector<std::string> lists;
        int saved;
    };
    const Case cases[] = {
        {"the mixes' list cancelled", true, false, {"MX"}, 0},
        {"the ingredient mixes' list cancelled", false, true, {"MX", "IM"}, 0},
        {"both lists answered OK", false, false, {"MX", "IM"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saved = 0;
        std::vector<std::string> lists;
        host.User = [&](SelectForm& form) {
            const std::string type = form.Request().FBType;
            lists.push_back(type);
            EXPECT_FALSE(ShownNames(form).empty());
            if (type == "MX" ? c.cancelMixes : c.cancelIngredientMixes) {
                form.CancelClick();
                return;
            }
            // Everything kept as it is: the session's mix and the ingredient mix start ticked.
            form.RemoveClick();
            form.OkClick();
        };
        DoCommand("savesession", -1);
        EXPECT_EQ(lists, c.lists);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(Loaded(), nullptr);
        EXPECT_EQ(Names().back(), "Session Mix");
        ASSERT_EQ(g::IngMixBanks.Count(), 1) << "the ingredient mix stays with the ration";
    }
}

}  // namespace
}  // namespace feedstest
