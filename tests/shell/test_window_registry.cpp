/*
 * Checks the registry of loaded child windows, g::Forms, and the broadcasts, look-ups and pane
 * keys built on it. Fake windows from FakeMakers and the LoggingHost write into one shared log, so
 * a test compares a single list that shows how questions, words, loads and unloads interleave.
 * Load order matters throughout: it decides the direction of a broadcast, which window UnloadAll
 * asks first and which pane window becomes active next. Most tests therefore load their windows
 * through LoadAll, which empties the log, and then look only at what follows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_windows.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "shell/main_form.h"
#include "shell/shell_document_windows.h"
#include "shell/window_registry.h"

namespace {

using shelltest::FakeMakers;
using shelltest::FakeWindow;
using shelltest::WindowLog;

// Logs what the registry asks of the windowing platform; the user's doings while a modal window
// shows are OnModal.
struct LoggingHost : WindowHost {
    // Borrowed from the fixture, which passes the same log to the makers; host entries and window
    // entries thus fall into one order.
    WindowLog* log;
    // Runs inside ShowWindow, so to ShowModal it looks as if the user acted while the window was
    // up. Left empty, a modal show returns at once with the window still loaded.
    std::function<void(ChildWindow&)> OnModal;
    explicit LoggingHost(WindowLog* l) : log(l) {}
    void WindowMade(const std::string& name, ChildWindow&) override { log->push_back("made " + name); }
    void ShowWindow(ChildWindow& window, bool modal) override {
        log->push_back("shown " + window.Key() + (modal ? " modal" : ""));
        if (modal && OnModal) OnModal(window);
    }
    void WindowUnloaded(ChildWindow& window) override { log->push_back("gone " + window.Key()); }
    void ApplyFontToControls(ChildWindow& window) override { log->push_back("font on " + window.Key()); }
};

// The log is declared before makers and host because both are given its address. The host is not
// installed by SetUp: a test that wants "made", "shown", "font on" or "gone" entries sets
// g::Forms.Host itself. TearDown resets the globals while these members still exist, so whatever
// the reset lets go can still use them.
class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // The registry behind the model's refresh, as at start-up.
        InstallShellWindows();
        // A name outside this table has no maker and cannot be loaded; a later test uses
        // "updfeeds" for that.
        g::Forms.SetMakers(makers.Table({"ration", "copyfeed", "tab", "splash", "about", "animal", "misc",
                                         "feed", "dialog", "printdlg", "Select", "Pref"}));
    }
    void TearDown() override { ResetGlobals(); }

    // Loads the windows in this order and clears the log.
    void LoadAll(const std::vector<std::string>& names) {
        for (const std::string& name : names) g::Forms.Load(name);
        log.clear();
    }

    WindowLog log;
    FakeMakers makers{&log};
    LoggingHost host{&log};
};

TEST_F(WindowRegistryTest, EachBroadcastWalksItsOrderAndLeavesOutTheNamedWindowAndTheSplashAndAbout) {
    // The splash and About (key "") have no PassCmd and never get a word.
    LoadAll({"ration", "copyfeed", "splash", "tab", "about", "printdlg"});
    struct Case {
        const char* what;
        std::function<void()> broadcast;
        WindowLog words;
    };
    // Refresh walks from the last loaded window to the first, the other words from the first to
    // the last. The name passed in is normally left out, but a refresh for "ration" still reaches
    // the ration, while a resize for it does not.
    const std::vector<Case> cases = {
        {"refresh for the ration leaves nobody out, last loaded first",
         [] { BroadcastRefresh("ration"); },
         {"printdlg refresh", "tab refresh", "copyfeed refresh", "ration refresh"}},
        {"refresh for the feedbank window leaves it out",
         [] { BroadcastRefresh("copyfeed"); },
         {"printdlg refresh", "tab refresh", "ration refresh"}},
        {"refresh for the main window reaches every child",
         [] { BroadcastRefresh("main"); },
         {"printdlg refresh", "tab refresh", "copyfeed refresh", "ration refresh"}},
        {"resize, first loaded first",
         [] { BroadcastResize("tab"); },
         {"ration resize", "copyfeed resize", "printdlg resize"}},
        {"resize for the ration leaves the ration out",
         [] { BroadcastResize("ration"); },
         {"copyfeed resize", "tab resize", "printdlg resize"}},
        {"resetcolor",
         [] { BroadcastResetColor("printdlg"); },
         {"ration resetcolor", "copyfeed resetcolor", "tab resetcolor"}},
        {"resetfont leaves nobody out",
         [] { BroadcastResetFont(); },
         {"ration resetfont", "copyfeed resetfont", "tab resetfont", "printdlg resetfont"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The windows stay loaded from case to case, so only the log has to start empty.
        log.clear();
        c.broadcast();
        EXPECT_EQ(log, c.words);
    }
}

TEST_F(WindowRegistryTest, TheFontGoesOnEveryWindowFirstTheSplashAndAboutIncluded) {
    LoadAll({"ration", "splash", "about"});
    // Installed after the loading, so the log holds no "made" entries. The font is put on through
    // the host, which is why the table of broadcasts above, run without one, shows only the
    // resetfont words.
    g::Forms.Host = &host;
    BroadcastResetFont();
    // The ration gets its font before its word. The splash gets the font and no word, and the last
    // entry ends after "on " because About's key is empty.
    EXPECT_EQ(log, (WindowLog{"font on ration", "ration resetfont", "font on splash", "font on "}));
}

TEST_F(WindowRegistryTest, AWindowClosedOrOpenedDuringABroadcastIsNotAddressed) {
    LoadAll({"ration", "copyfeed", "tab", "printdlg"});
    // The tables window's refresh closes the feedbank window, which comes later in the walk, and
    // opens the animal window, which was not there when the walk began.
    makers.Made<shelltest::FakeTables>("tab").OnWord["refresh"] = [] {
        g::Forms.UnloadKey("copyfeed");
        g::Forms.Load("animal");
    };
    BroadcastRefresh("main");
    // The walk was fixed as printdlg, tab, copyfeed, ration. The two copyfeed entries come from
    // the unload inside tab's refresh; after that the walk skips copyfeed, goes on to ration, and
    // never speaks to animal.
    EXPECT_EQ(log, (WindowLog{"printdlg refresh", "tab refresh", "copyfeed asked", "copyfeed unloaded",
                              "ration refresh"}));
    EXPECT_FALSE(FindFormByTag("copyfeed"));

    // A window that closes itself on a word: the walk goes on with the next.
    log.clear();
    // The window unloads itself while the registry is still in the middle of sending it the word.
    makers.Made("ration").OnWord["resize"] = [this] { g::Forms.Unload(*makers.made.at("ration")); };
    BroadcastResize("main");
    // The animal window, opened during the earlier refresh, is now an ordinary member of the walk
    // and comes last because it was loaded last.
    EXPECT_EQ(log, (WindowLog{"ration resize", "ration asked", "ration unloaded", "tab resize",
                              "printdlg resize", "animal resize"}));
}

TEST_F(WindowRegistryTest, TheRefreshFollowsTheRationsFeedsOnTheFeedButtonAndViewItemWithNoWindowLoaded) {
    MainMenus& menus = g::frmMain.Menus;
    // The button and the menu item follow the number of feeds in the bank: two enable them, none
    // disables them. No window has to be loaded for this, and the name given to the broadcast
    // makes no difference.
    g::RationBank.ResizeFeeds(2);
    BroadcastRefresh("main");
    EXPECT_TRUE(menus.Button("feed")->Enabled);
    EXPECT_TRUE(menus.Item("mnuCurrView", 5).Enabled);
    g::RationBank.ResizeFeeds(0);
    BroadcastRefresh("ration");
    EXPECT_FALSE(menus.Button("feed")->Enabled);
    EXPECT_FALSE(menus.Item("mnuCurrView", 5).Enabled);
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowRegistryTest, AFixedDialogCountsWhileItIsLoadedShownOrNot) {
    LoadAll({"ration", "tab"});
    EXPECT_FALSE(FixedDialogLoaded());
    // Loading any of these three counts as an open dialog; the ration and tables windows loaded
    // above do not.
    for (const char* dialog : {"Select", "printdlg", "about"}) {
        SCOPED_TRACE(dialog);
        ChildWindow& window = g::Forms.Load(dialog);  // loaded, never shown
        EXPECT_TRUE(FixedDialogLoaded());
        EXPECT_EQ(IsDialogFormOpen(), kYes);
        g::Forms.Unload(window);
        EXPECT_FALSE(FixedDialogLoaded());
        EXPECT_EQ(IsDialogFormOpen(), kNo);
    }
}

TEST_F(WindowRegistryTest, LookupsAnswerOnlyFromTheLoadedWindowsAndNeverLoadOne) {
    // The main window is not one of the registry's child windows, so its name finds nothing here.
    EXPECT_EQ(FindFormByTag("main"), nullptr);
    // No window loaded: asking for a window's grid makes none, so nothing takes a pane key,
    // receives broadcasts or asks questions at exit.
    for (const char* key : {"ration", "copyfeed", "tab", "dialog", "animal", "feed", "misc"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(GetFormGrid(key), nullptr);
    }
    // An empty list of made windows shows that no maker ran, not merely that no window stayed
    // loaded.
    EXPECT_TRUE(makers.made.empty());
    EXPECT_EQ(g::Forms.Count(), 0);
    EXPECT_EQ(g::frmMain.ChildOnLeft, "");
    EXPECT_EQ(g::frmMain.ChildOnRight, "");

    LoadAll({"ration", "splash", "tab", "Select"});
    // Addresses are compared: the answer must be the loaded window's own grid object.
    EXPECT_EQ(GetFormGrid("ration"), &makers.Made("ration").grid);
    EXPECT_EQ(GetFormGrid("tab"), &makers.Made<shelltest::FakeTables>("tab").grid);
    // Windows without a main grid by the table, loaded or not.
    EXPECT_EQ(GetFormGrid("splash"), nullptr);
    EXPECT_EQ(GetFormGrid("Select"), nullptr);
    EXPECT_EQ(GetFormGrid("main"), nullptr);
    EXPECT_EQ(FindFormByTag("tab"), makers.made.at("tab"));
    EXPECT_EQ(FindFormByTag("Tab"), nullptr);  // the key exactly
}

TEST_F(WindowRegistryTest, AStaleRightPaneKeyAnswersNoWindow) {
    LoadAll({"ration", "animal"});
    EXPECT_EQ(g::frmMain.ChildOnRight, "animal");
    // The right pane is found by looking up ChildOnRight among the loaded windows. That is why a
    // key left behind gives null below instead of a window that has gone.
    EXPECT_EQ(g::Forms.RightPaneWindow(), makers.made.at("animal"));
    // The animal window leaves its key behind when it unloads.
    g::Forms.UnloadKey("animal");
    EXPECT_EQ(g::frmMain.ChildOnRight, "animal");
    EXPECT_EQ(g::Forms.RightPaneWindow(), nullptr);
    EXPECT_EQ(GetFormGrid("animal"), nullptr);
    EXPECT_EQ(g::Forms.LeftPaneWindow(), makers.made.at("ration"));
    // The next right-hand window takes the key over.
    g::Forms.Load("misc");
    EXPECT_EQ(g::Forms.RightPaneWindow(), makers.made.at("misc"));
}

TEST_F(WindowRegistryTest, LoadingMakesAWindowOnceAndAFailedLoadLeavesNothing) {
    g::Forms.Host = &host;
    ChildWindow& tab = g::Forms.Load("tab");
    // A second Load returns the same object; the maker count of 1 confirms that nothing was made
    // and dropped on the way.
    EXPECT_EQ(&g::Forms.Load("tab"), &tab);
    EXPECT_EQ(makers.makes["tab"], 1);
    EXPECT_EQ(g::Forms.Load<TablesWindow>("tab").PassViewKey(), "reports");
    try {
        // Asking for a loaded window as the wrong type throws but does not unload it: the tables
        // window is still the one counted at the end.
        g::Forms.Load<DialogWindow>("tab");
        ADD_FAILURE() << "the tables window is no dialog";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errTypeMismatch);
    }
    try {
        g::Forms.Load("updfeeds");
        ADD_FAILURE() << "no maker";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errObjectNotSet);
    }
    EXPECT_FALSE(g::Forms.CanMake("updfeeds"));

    // A window whose Load fails is not among the loaded windows and its widget goes.
    g::Forms.SetMakers({{"misc", [this] {
                             auto window = std::make_unique<FakeWindow>(shelltest::SettingsOf("misc"), &log);
                             window->FailLoad = true;
                             return window;
                         }}});
    log.clear();
    EXPECT_THROW(g::Forms.Load("misc"), RunTimeError);
    // Neither "asked" nor "unloaded" appears: a window that never finished loading is dropped
    // without its unload check.
    EXPECT_EQ(log, (WindowLog{"made misc", "gone misc"}));
    EXPECT_EQ(FindFormByTag("misc"), nullptr);
    // The failed window did not take the right pane's key from the tables window.
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(g::Forms.Count(), 1);
}

TEST_F(WindowRegistryTest, AModalWindowIsSetUpBeforeItsLoadAndAnswersHowItClosed) {
    g::Forms.Host = &host;
    // OnLoad is hooked during the set-up, so "loaded" can reach the log only if the set-up ran
    // before the load.
    const auto setUp = [this](FakeWindow& window) {
        log.push_back("set up");
        window.OnLoad = [this] { log.push_back("loaded"); };
    };
    // Its OK sets the answer and closes the window.
    host.OnModal = [](ChildWindow& window) {
        // The answer has to be set before the unload. By the time ShowModal returns OK the window
        // is already gone, as "gone Select" in the log shows.
        window.SetAnswer(DialogAnswer::OK);
        g::Forms.Unload(window);
    };
    EXPECT_EQ(g::Forms.ShowModal<FakeWindow>("Select", setUp), DialogAnswer::OK);
    EXPECT_EQ(log, (WindowLog{"made Select", "set up", "loaded", "shown Select modal", "Select asked",
                              "Select unloaded", "gone Select"}));
    EXPECT_EQ(g::Forms.FindByName("Select"), nullptr);

    // Closed by its close box: Cancel.
    host.OnModal = [](ChildWindow& window) { g::Forms.Unload(window, CloseReason::CloseBox); };
    EXPECT_EQ(g::Forms.ShowModal<FakeWindow>("Select"), DialogAnswer::Cancel);

    // A window loaded already is set up again, not loaded again, and answers afresh.
    g::Forms.Load("Select").SetAnswer(DialogAnswer::OK);
    log.clear();
    host.OnModal = nullptr;
    // The OK set beforehand is discarded, and since nobody answers, the result is Cancel. With no
    // OnModal the window also stays loaded, so the test has to unload it before the next part.
    EXPECT_EQ(g::Forms.ShowModal<FakeWindow>("Select", setUp), DialogAnswer::Cancel);
    // "made" and "loaded" are missing: the set-up hooked OnLoad again, but no second load called
    // it.
    EXPECT_EQ(log, (WindowLog{"set up", "shown Select modal"}));
    ASSERT_TRUE(g::Forms.Unload(*g::Forms.FindByName("Select")));

    // A window that is not what the set-up takes is made, refused and not left loaded.
    log.clear();
    try {
        g::Forms.ShowModal<TablesWindow>("Select", [](TablesWindow&) {});
        ADD_FAILURE() << "the check-list window is no tables window";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errTypeMismatch);
    }
    // No "shown" entry: the wrong type is noticed after the making and before the window is
    // displayed.
    EXPECT_EQ(log, (WindowLog{"made Select", "gone Select"}));
    EXPECT_EQ(g::Forms.Count(), 0);
}

TEST_F(WindowRegistryTest, AWindowIsGivenTheDictionaryFormOfItsRow) {
    // Builds a maker for a name. The name is captured by value because the maker runs later, when
    // the argument it came from no longer exists.
    const auto fake = [this](const std::string& name) {
        return [this, name] { return std::make_unique<FakeWindow>(shelltest::SettingsOf(name), &log); };
    };
    // WindowRow ties the form index 15 to the maker of its row; a row with a bare maker leaves the
    // window's index at 0.
    g::Forms.SetMakers({{"about", WindowRow(fake("about"), 15)}, {"misc", fake("misc")}});
    EXPECT_EQ(g::Forms.Load("about").DictionaryFormIndex(), 15);
    EXPECT_EQ(g::Forms.Load("misc").DictionaryFormIndex(), 0);
}

TEST_F(WindowRegistryTest, AnUnloadCheckThatRefusesKeepsTheWindowAndOneThatClosesItselfUnloadsOnce) {
    LoadAll({"ration", "tab", "animal"});
    auto& animal = makers.Made("animal");
    animal.RefuseUnload = true;
    EXPECT_FALSE(g::Forms.Unload(animal, CloseReason::CloseBox));
    EXPECT_TRUE(g::Forms.IsLoaded(&animal));
    EXPECT_EQ(log, (WindowLog{"animal asked by its close box"}));

    // The close box's "reports" unloads the window from inside its own check: it goes once.
    animal.RefuseUnload = false;
    animal.OnQueryUnload = [&animal] {
        animal.OnQueryUnload = nullptr;
        g::Forms.Unload(animal);
    };
    log.clear();
    EXPECT_TRUE(g::Forms.Unload(animal, CloseReason::CloseBox));
    // The outer unload asks with the close-box reason, the nested one asks again without it and
    // unloads. The outer call then finds the window gone, adds no second "unloaded" and still
    // returns true.
    EXPECT_EQ(log, (WindowLog{"animal asked by its close box", "animal asked", "animal unloaded"}));
    EXPECT_FALSE(FindFormByTag("animal"));
}

TEST_F(WindowRegistryTest, UnloadingAllGoesFromTheLastWindowAndKeepsOneThatRefuses) {
    LoadAll({"ration", "tab", "printdlg"});
    makers.Made<shelltest::FakeTables>("tab").RefuseUnload = true;
    g::Forms.UnloadAll();
    // The tables window is asked and refuses, so it has no "unloaded" entry, and the walk still
    // goes on to the ration.
    EXPECT_EQ(log, (WindowLog{"printdlg asked", "printdlg unloaded", "tab asked", "ration asked",
                              "ration unloaded"}));
    ASSERT_EQ(g::Forms.Count(), 1);
    // At counts from 1, so this is the only window left.
    EXPECT_EQ(g::Forms.At(1).Key(), "tab");
    // The ration gives up its pane key when it unloads, unlike the animal window, which leaves its
    // key behind.
    EXPECT_EQ(g::frmMain.ChildOnLeft, "");
}

TEST_F(WindowRegistryTest, WhenTheActiveWindowGoesThePaneWindowLoadedLastBecomesActive) {
    LoadAll({"ration", "tab", "printdlg"});
    g::Forms.Show("printdlg");
    EXPECT_EQ(g::Forms.ActiveChildKey(), "printdlg");
    g::Forms.UnloadKey("printdlg");
    // A floating dialog never becomes active by another window's going.
    EXPECT_EQ(g::Forms.ActiveChildKey(), "tab");
    g::Forms.Load("Select");
    // Select was loaded after the ration, but it is a floating dialog, so the ration becomes
    // active. Once the ration goes too, Select alone leaves no active child.
    g::Forms.UnloadKey("tab");
    EXPECT_EQ(g::Forms.ActiveChildKey(), "ration");
    g::Forms.UnloadKey("ration");
    EXPECT_EQ(g::Forms.ActiveChildKey(), "");
    EXPECT_EQ(g::Forms.ActiveChild(), nullptr);
}

}  // namespace
