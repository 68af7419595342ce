#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "records/globals.h"
#include "scoped_environment.h"
#include "shell/preferences_store.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

class PreferencesStore : public ShellTest {
protected:
    // A user whose desktop names a documents folder of its own.
    void SetUp() override {
        ShellTest::SetUp();
        const std::string home = dataFolder + "home";
        std::filesystem::create_directories(home + "/.config");
        std::filesystem::create_directories(home + "/Papers");
        std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
        environment.Set("HOME", home);
        environment.Set("XDG_CONFIG_HOME", std::nullopt);
        environment.Set("XDG_DOCUMENTS_DIR", std::nullopt);
    }
    void Store(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) {
        settings.Values[app][section][key] = value;
    }
    // A user's full set of values under one application name.
    void StoreFullSet(const std::string& app, const std::string& font) {
        Store(app, "settings", "FontName", font);
        Store(app, "settings", "FontSize", "12");
        Store(app, "settings", "FontType", "Bold");
        Store(app, "settings", "BackColor", "15790320");
        Store(app, "settings", "Name", "A. Contact");
        Store(app, "settings", "FarmName", "Hillside Dairy");
        Store(app, "settings", "Units", "2");
        Store(app, "settings", "Basis", "1");
        Store(app, "settings", "Sessions", "/home/a/" + app + "/sessions");
        Store(app, "format", "FormatFeeds", "0.00");
        Store(app, "mrulist", "MRUList", "6");
        Store(app, "showmixes", "ShowMixes", "6");
        Store(app, "print", "PrintDevice", "Office Laser");
        Store(app, "print", "MarginLeft", "2cm");
        Store(app, "print", "PaperSize ", "5");
        Store(app, "print", "Header", "Ration for |" + app + "|");
        Store(app, "print", "IncludeHeader", "6");
    }
    // The preferences created from a store that holds a current screen font (so every value is read
    // under the current name) and the one value given, or none.
    CPreferences CreatedWith(const std::string& section, const std::string& key, const char* value) {
        settings.Values.clear();
        Store("kestrova3", "settings", "FontName", "Courier");
        if (value) Store("kestrova3", section, key, value);
        CPreferences prefs;
        CreatePreferences(prefs);
        return prefs;
    }
    // The default of the three document folders: the user's documents folder, never the program's
    // own folder, which an installed program cannot write.
    std::string DocumentsFolder() const { return dataFolder + "home/Papers"; }
    ScopedEnvironment environment;
};

TEST_F(PreferencesStore, NothingStoredAnywhereGivesTheDefaultsAndSavesThemUnderTheCurrentName) {
    CPreferences prefs;
    CreatePreferences(prefs);
    const PreferenceValues& v = prefs.Held();
    EXPECT_EQ(v.FontName, "");  // saved empty; the first read fills it
    EXPECT_EQ(v.BackColor, kColorUnset);
    EXPECT_EQ(v.FontSize, 0);
    EXPECT_EQ(v.MRUList, 4);
    EXPECT_EQ(v.ShowMixes, 0);
    EXPECT_EQ(v.Units, 1);
    EXPECT_EQ(v.Basis, 0);
    EXPECT_EQ(v.IncludeHeader, kNo);
    EXPECT_EQ(v.IncludeFooter, kNo);
    EXPECT_EQ(v.Sessions, DocumentsFolder());
    EXPECT_EQ(v.FeedBanks, DocumentsFolder());
    EXPECT_EQ(v.Mixes, DocumentsFolder());
    // No stored device: the default printer's page set-up.
    EXPECT_EQ(v.PrintDevice, "Office Laser");
    EXPECT_EQ(v.Orientation, 0);
    EXPECT_EQ(v.PaperSize, 9);
    EXPECT_EQ(v.PaperBin, 7);
    EXPECT_EQ(v.PrintColorMode, 2);
    EXPECT_EQ(v.MarginLeft, "1in");
    EXPECT_EQ(v.MarginBottom, ".25in");
    EXPECT_EQ(v.FitToPage, 1);

    EXPECT_EQ(Stored("settings", "FontName"), "");
    EXPECT_EQ(Stored("settings", "BackColor"), "0");
    EXPECT_EQ(Stored("print", "PaperSize "), "9");
    EXPECT_EQ(Stored("print", "PrintDevice"), "Office Laser");
    EXPECT_FALSE(settings.Values.count("kestrova2"));
    EXPECT_FALSE(settings.Values.count("kestrova"));

    // The getters fill what is unset and keep it, so the next save writes it.
    EXPECT_EQ(prefs.FontName(), "Tahoma");
    EXPECT_EQ(prefs.BackColor(), SysWindowBackground);
    SavePreferences(prefs, "all");
    EXPECT_EQ(Stored("settings", "FontName"), "Tahoma");
    EXPECT_EQ(Stored("settings", "BackColor"), std::to_string(static_cast<int32_t>(SysWindowBackground)));
    EXPECT_EQ(Stored("settings", "BackColorFixed"), "0");  // not read since creation
}

TEST_F(PreferencesStore, OlderNamesAreTakenOverOnlyWhileTheCurrentNameHoldsNoScreenFont) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> sets;  // (application name, screen font)
        std::string font;                                       // the screen font taken
        std::string session;                                    // the Sessions folder taken
    };
    const std::string fromDocuments = "<documents folder>";
    const std::vector<Case> cases = {
        {"only the previous version's values", {{"kestrova2", "Verdana"}}, "Verdana", fromDocuments},
        {"only the bare name's values", {{"kestrova", "Georgia"}}, "Georgia", fromDocuments},
        {"the previous version before the bare name",
         {{"kestrova", "Georgia"}, {"kestrova2", "Verdana"}},
         "Verdana",
         fromDocuments},
        {"a current font stops the search",
         {{"kestrova2", "Verdana"}, {"kestrova3", "Courier"}},
         "Courier",
         "/home/a/kestrova3/sessions"},
        {"an empty current font searches again",
         {{"kestrova3", ""}, {"kestrova2", "Verdana"}},
         "Verdana",
         "/home/a/kestrova3/sessions"},
    };
    for (const Case& c : cases) {
        settings.Values.clear();
        for (const auto& [app, font] : c.sets) StoreFullSet(app, font);
        CPreferences prefs;
        CreatePreferences(prefs);
        const std::string source = c.font == "Verdana"   ? "kestrova2"
                                   : c.font == "Georgia" ? "kestrova"
                                                         : "kestrova3";
        EXPECT_EQ(prefs.FontName(), c.font) << c.what;
        EXPECT_EQ(prefs.FontSize(), 12) << c.what;
        EXPECT_EQ(prefs.Units(), 2) << c.what;
        EXPECT_EQ(prefs.FarmName(), "Hillside Dairy") << c.what;
        EXPECT_EQ(prefs.Header(), "Ration for |" + source + "|") << c.what;
        EXPECT_EQ(prefs.PaperSize(), 5) << c.what;  // same printer: the stored page set-up
        // The folders come from the current name only.
        EXPECT_EQ(prefs.Sessions(), c.session == fromDocuments ? DocumentsFolder() : c.session) << c.what;
        // Whatever was taken over is now the current name's.
        EXPECT_EQ(Stored("settings", "FontName"), c.font) << c.what;
        EXPECT_EQ(Stored("print", "Header"), "Ration for |" + source + "|") << c.what;
    }
}

TEST_F(PreferencesStore, ACurrentScreenFontAloneKeepsEveryOtherValueAtItsDefault) {
    StoreFullSet("kestrova2", "Verdana");
    Store("kestrova3", "settings", "FontName", "Courier");
    CPreferences prefs;
    CreatePreferences(prefs);
    EXPECT_EQ(prefs.FontName(), "Courier");
    EXPECT_EQ(prefs.RptFontName(), "Courier");  // the report font defaults to the screen font
    EXPECT_EQ(prefs.FontSize(), 10);
    EXPECT_EQ(prefs.Units(), 1);
    EXPECT_EQ(prefs.MRUList(), 4);
    EXPECT_EQ(prefs.FarmName(), "");
}

TEST_F(PreferencesStore, TheGettersAndSettersReplaceWhatStandsForNotSet) {
    CPreferences p;
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<std::string()> get;
        std::string expected;
    };
    const auto text = [](auto v) { return std::to_string(v); };
    const std::vector<Case> cases = {
        {"unset back colour", [&] { p.SetBackColor(kColorUnset); }, [&] { return text(p.BackColor()); },
         text(SysWindowBackground)},
        {"unset selection text", [&] { p.SetForeColorSelect(kColorUnset); },
         [&] { return text(p.ForeColorSelect()); }, text(SysHighlightText)},
        {"black is kept", [&] { p.SetForeColor(ColorBlack); }, [&] { return text(p.ForeColor()); }, "0"},
        {"font size 0", [&] { p.SetFontSize(0); }, [&] { return text(p.FontSize()); }, "10"},
        {"report font size 0", [&] { p.SetRptFontSize(0); }, [&] { return text(p.RptFontSize()); }, "10"},
        {"paper size 0", [&] { p.SetPaperSize(0); }, [&] { return text(p.PaperSize()); }, "1"},
        {"paper bin 0", [&] { p.SetPaperBin(0); }, [&] { return text(p.PaperBin()); }, "1"},
        {"fit to page 0", [&] { p.SetFitToPage(0); }, [&] { return text(p.FitToPage()); }, "1"},
        {"empty feed format", [&] { p.SetFormatFeeds(""); }, [&] { return p.FormatFeeds(); }, "0.000"},
        {"empty left margin", [&] { p.SetMarginLeft(""); }, [&] { return p.MarginLeft(); }, "1in"},
        {"empty top margin", [&] { p.SetMarginTop(""); }, [&] { return p.MarginTop(); }, "1in"},
        {"empty right margin", [&] { p.SetMarginRight(""); }, [&] { return p.MarginRight(); }, ".25in"},
        {"empty bottom margin", [&] { p.SetMarginBottom(""); }, [&] { return p.MarginBottom(); }, ".25in"},
        {"empty screen font, Tahoma installed", [&] { p.SetFontName(""); }, [&] { return p.FontName(); },
         "Tahoma"},
        {"a font name as given", [&] { p.SetRptFontName("Gentium"); }, [&] { return p.RptFontName(); },
         "Gentium"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(c.get(), c.expected) << c.what;
    }
    // Without Tahoma the face that Arial resolves to is taken, whatever it is called.
    fonts.Installed = {};
    fonts.Fallback = "Liberation Sans";
    p.SetFontName("");
    EXPECT_EQ(p.FontName(), "Liberation Sans");
    // A held empty name is filled by the first read and kept.
    p.Held().RptFontName.clear();
    EXPECT_EQ(p.RptFontName(), "Liberation Sans");
    EXPECT_EQ(p.Held().RptFontName, "Liberation Sans");
    // Margins are replaced only when set; a held empty margin reads as it is.
    p.Held().MarginTop.clear();
    EXPECT_EQ(p.MarginTop(), "");
}

TEST_F(PreferencesStore, EachSaveKeyWritesItsGroupInOrder) {
    const std::string s = "kestrova3/settings/", p = "kestrova3/print/";
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Color",
         {s + "BackColor", s + "ForeColor", s + "BackColorFixed", s + "ForeColorFixed", s + "BackColorSelect",
          s + "ForeColorSelect"}},
        {"Font",
         {s + "FontName", s + "FontSize", s + "FontType", s + "RptFontName", s + "RptFontSize",
          s + "RptFontType"}},
        {"FormatFeeds", {"kestrova3/format/FormatFeeds"}},
        {"MRUList", {"kestrova3/mrulist/MRUList"}},
        {"ShowMixes", {"kestrova3/showmixes/ShowMixes"}},
        {"FarmInfo", {s + "Name", s + "OrgName", s + "FarmName"}},
        {"Session", {s + "Units", s + "Basis"}},
        {"FileLocation", {s + "Sessions", s + "Feedbanks", s + "Mixes"}},
        {"PrintHF", {p + "IncludeHeader", p + "IncludeFooter", p + "Header", p + "Footer"}},
        {"color", {}},
        {"all ", {}},
        {"", {}},
    };
    CPreferences prefs;
    for (const auto& [key, written] : cases) {
        settings.WriteLog.clear();
        SavePreferences(prefs, key);
        EXPECT_EQ(settings.WriteLog, written) << "\"" << key << "\"";
    }
    settings.WriteLog.clear();
    SavePreferences(prefs, "all");
    ASSERT_EQ(settings.WriteLog.size(), 36u);
    EXPECT_EQ(settings.WriteLog[6], s + "FontName");
    EXPECT_EQ(settings.WriteLog[12], s + "Name");
    EXPECT_EQ(settings.WriteLog[20], "kestrova3/format/FormatFeeds");
    EXPECT_EQ(settings.WriteLog[23], p + "PrintDevice");
    EXPECT_EQ(settings.WriteLog[29], p + "PaperSize ");
    EXPECT_EQ(settings.WriteLog.back(), p + "Footer");
}

TEST_F(PreferencesStore, ThePrinterRuleKeepsTheStoredPageSetUpOnlyForTheSamePrinter) {
    struct Case {
        const char* what;
        std::string storedDevice;
        bool printerPresent;
        std::string device;
        int32_t orientation, paper, bin, colourMode;
        std::string marginLeft;
    };
    const std::vector<Case> cases = {
        {"same printer: stored", "Office Laser", true, "Office Laser", 1, 5, 4, 1, "2cm"},
        {"another printer: the printer's", "Old Inkjet", true, "Office Laser", 1, 9, 7, 2, "1in"},
        {"no stored device: the printer's", "", true, "Office Laser", 1, 9, 7, 2, "1in"},
        {"no printer: stored, after one box", "Old Inkjet", false, "Old Inkjet", 1, 5, 4, 1, "2cm"},
    };
    for (const Case& c : cases) {
        settings.Values.clear();
        Store("kestrova3", "settings", "FontName", "Courier");
        Store("kestrova3", "print", "PrintDevice", c.storedDevice);
        Store("kestrova3", "print", "Orientation", "1");
        Store("kestrova3", "print", "PaperSize ", "5");
        Store("kestrova3", "print", "PaperBin", "4");
        Store("kestrova3", "print", "PrintColorMode", "1");
        Store("kestrova3", "print", "MarginLeft", "2cm");
        Store("kestrova3", "print", "Header", "kept");
        printers.Present = c.printerPresent;
        printers.Printer.Orientation = 2;  // landscape: stored as 1
        if (!c.printerPresent) ui.AnswerMsgBox(ui::AnswerOK);
        CPreferences prefs;
        CreatePreferences(prefs);
        EXPECT_EQ(prefs.PrintDevice(), c.device) << c.what;
        EXPECT_EQ(prefs.Orientation(), c.orientation) << c.what;
        EXPECT_EQ(prefs.PaperSize(), c.paper) << c.what;
        EXPECT_EQ(prefs.PaperBin(), c.bin) << c.what;
        EXPECT_EQ(prefs.PrintColorMode(), c.colourMode) << c.what;
        EXPECT_EQ(prefs.MarginLeft(), c.marginLeft) << c.what;
        EXPECT_EQ(prefs.Header(), "kept") << c.what;  // never the printer's
    }
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt.substr(0, 6), "484 - ");
    EXPECT_EQ(ui.Log[0].Title, "");
}

TEST_F(PreferencesStore, AFailingStepIsShownAndTheNextOneRuns) {
    Store("kestrova3", "settings", "FontName", "Courier");
    Store("kestrova3", "settings", "FontSize", "big");
    Store("kestrova3", "settings", "Units", "99999");
    Store("kestrova3", "settings", "Basis", "1");
    ui.AnswerMsgBox(ui::AnswerOK);
    ui.AnswerMsgBox(ui::AnswerOK);
    CPreferences prefs;
    CreatePreferences(prefs);
    ASSERT_EQ(ui.Log.size(), 2u);
    EXPECT_EQ(ui.Log[0].Prompt.substr(0, 5), "13 - ");
    EXPECT_EQ(ui.Log[1].Prompt.substr(0, 4), "6 - ");
    EXPECT_EQ(ui.Log[0].Title, "");
    EXPECT_EQ(prefs.FontSize(), 10);  // kept its zero, which reads as 10
    EXPECT_EQ(prefs.Units(), 1);      // kept its value
    EXPECT_EQ(prefs.Basis(), 1);      // the steps after ran
    EXPECT_EQ(Stored("settings", "Basis"), "1");
}

// A stored font size the font dialog does not offer (1 to 512 points; 0 stands for not set) reads as
// the default, a screen size of 10 and a report size of the screen size, and the corrected value is
// what the creation saves.
TEST_F(PreferencesStore, FontSizesTheFontDialogDoesNotOfferReadAsTheDefaultAndAreSavedSo) {
    struct Case {
        const char* screen;  // stored FontSize
        const char* report;  // stored RptFontSize, or nullptr for none
        int16_t screenRead, reportRead;
        const char *screenSaved, *reportSaved;
    };
    const std::vector<Case> cases = {
        {"32767", "32767", 10, 10, "10", "10"},
        {"-32768", "-32768", 10, 10, "10", "10"},
        {"1000", "1000", 10, 10, "10", "10"},
        {"513", "9", 10, 9, "10", "9"},        // the report's own size stays
        {"14", "1000", 14, 14, "14", "14"},    // the report's default: the screen size
        {"-1", nullptr, 10, 10, "10", "10"},   // no report size: the corrected screen size
        {"512", "1", 512, 1, "512", "1"},      // the dialog's largest and smallest
        {"12", "0", 12, 10, "12", "0"},        // 0 is not set: the getter's 10, saved as it stands
        {"0", "-5", 10, 10, "0", "0"},         // not set twice over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " / " + (c.report ? c.report : "none"));
        settings.Values.clear();
        Store("kestrova3", "settings", "FontName", "Courier");
        Store("kestrova3", "settings", "FontSize", c.screen);
        if (c.report) Store("kestrova3", "settings", "RptFontSize", c.report);
        CPreferences prefs;
        CreatePreferences(prefs);
        EXPECT_TRUE(ui.Log.empty());  // read without a word, as the units and basis are
        EXPECT_EQ(Stored("settings", "FontSize"), c.screenSaved);
        EXPECT_EQ(Stored("settings", "RptFontSize"), c.reportSaved);
        EXPECT_EQ(prefs.FontSize(), c.screenRead);
        EXPECT_EQ(prefs.RptFontSize(), c.reportRead);
    }
}

// A stored length of the recent-session list the preferences dialog does not offer (0 to 5) reads
// as the default 4, and the corrected value is what the creation saves.
TEST_F(PreferencesStore, ARecentListLengthTheDialogDoesNotOfferReadsAsTheDefaultAndIsSavedSo) {
    const struct {
        const char* stored;
        int16_t read;
    } cases[] = {
        {"32767", 4}, {"-32768", 4}, {"1000", 4}, {"6", 4}, {"-1", 4}, {"0", 0}, {"5", 5}, {"2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const CPreferences prefs = CreatedWith("mrulist", "MRUList", c.stored);
        EXPECT_TRUE(ui.Log.empty());
        EXPECT_EQ(prefs.MRUList(), c.read);
        EXPECT_EQ(Stored("mrulist", "MRUList"), std::to_string(c.read));
    }
}

// A stored amount format the preferences dialog does not offer ("0" or "0." and 1 to 8 zeros) reads
// as the default "0.000", and the corrected value is what the creation saves.
TEST_F(PreferencesStore, AnAmountFormatTheDialogDoesNotOfferReadsAsTheDefaultAndIsSavedSo) {
    struct Case {
        std::string stored;
        std::string read;
    };
    std::vector<Case> cases = {
        {"0." + std::string(300, '0'), "0.000"},
        {"0.000000000", "0.000"},  // 9 decimals
        {"abc", "0.000"},
        {"#,##0.000%", "0.000"},
        {"#,##0.00", "0.000"},
        {"0.", "0.000"},
        {" 0.00", "0.000"},
        {"0,00", "0.000"},  // the formats use a period whatever the decimal separator
        {"", "0.000"},
    };
    // The dialog's own patterns, 0 to 8 decimals, are kept as they are.
    for (const char* offered :
         {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000", "0.00000000"})
        cases.push_back({offered, offered});
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.stored.substr(0, 20) + "\" of " + std::to_string(c.stored.size()));
        const CPreferences prefs = CreatedWith("format", "FormatFeeds", c.stored.c_str());
        EXPECT_TRUE(ui.Log.empty());
        EXPECT_EQ(prefs.Held().FormatFeeds, c.read);
        EXPECT_EQ(Stored("format", "FormatFeeds"), c.read);
    }
    // Nothing stored reads as the default too.
    CreatedWith("format", "FormatFeeds", nullptr);
    EXPECT_EQ(Stored("format", "FormatFeeds"), "0.000");
}

// The mix marking is on at 6 only: any other stored number reads, and is saved, as the 7 the dialog
// sets for off. A user with none stored keeps the 0 that has always meant off, and so does a value
// that is not a number, after its box.
TEST_F(PreferencesStore, TheMixMarkingIsSavedAsTheYesOrNoItActsAs) {
    const struct {
        const char* stored;  // nullptr: none stored
        int16_t read;
        int boxes;
    } cases[] = {
        {"6", kYes, 0},    {"7", kNo, 0}, {"12345", kNo, 0}, {"-6", kNo, 0}, {"1", kNo, 0},
        {"32767", kNo, 0}, {"0", 0, 0},   {nullptr, 0, 0},   {"yes", 0, 1},  {"99999", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        ui.Log.clear();
        for (int i = 0; i < c.boxes; ++i) ui.AnswerMsgBox(ui::AnswerOK);
        const CPreferences prefs = CreatedWith("showmixes", "ShowMixes", c.stored);
        EXPECT_EQ(ui.Log.size(), static_cast<size_t>(c.boxes));
        EXPECT_EQ(prefs.ShowMixes(), c.read);
        EXPECT_EQ(Stored("showmixes", "ShowMixes"), std::to_string(c.read));
    }
}

TEST_F(PreferencesStore, AStoreThatCannotBeReachedIsOneErrorForTheCaller) {
    settings.Unreachable = true;
    CPreferences prefs;
    try {
        CreatePreferences(prefs);
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number, errPathFileAccess);
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(PreferencesStore, SaveLeavesWhatWasWrittenBeforeAFailingWrite) {
    CPreferences prefs;
    settings.FailWrites = true;
    EXPECT_THROW(SavePreferences(prefs, "Color"), RunTimeError);
    settings.FailWrites = false;
    EXPECT_NO_THROW(SavePreferences(prefs, "Color"));
}

TEST_F(PreferencesStore, ColoursKeepBlackApartFromNotSet) {
    struct Case {
        PackedColor colour;
        std::string text;
    };
    const std::vector<Case> cases = {
        {kColorUnset, "0"},
        {ColorBlack, "#000000"},
        {RGB(255, 0, 0), "255"},
        {SysHighlight, "-2147483635"},
        {RGB(250, 250, 240), "15792890"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorSettingText(c.colour), c.text);
        EXPECT_EQ(ColorFromSettingText(c.text), c.colour) << c.text;
    }
    EXPECT_EQ(ColorFromSettingText("-1"), kColorUnset);
    EXPECT_THROW(ColorFromSettingText("#00zz00"), RunTimeError);
    EXPECT_THROW(ColorFromSettingText("red"), RunTimeError);

    // A black grid text survives a save and a new start; an old stored 0 is still "not set".
    CPreferences prefs;
    CreatePreferences(prefs);
    prefs.SetForeColor(ColorBlack);
    prefs.FontName();  // a stored screen font, so the next start reads the current name
    SavePreferences(prefs, "all");
    CPreferences again;
    CreatePreferences(again);
    EXPECT_EQ(again.ForeColor(), ColorBlack);
    EXPECT_EQ(again.BackColor(), SysWindowBackground);
}

TEST_F(PreferencesStore, CancelReadsTheStoredValuesAgainAndFitsToThePageOnceMore) {
    StoreFullSet("kestrova3", "Courier");
    CPreferences prefs;
    CreatePreferences(prefs);
    prefs.SetFontSize(14);
    prefs.SetFarmName("Unsaved Farm");
    prefs.SetFitToPage(kNo);
    CancelPreferences(prefs);
    EXPECT_EQ(prefs.FontSize(), 12);
    EXPECT_EQ(prefs.FarmName(), "Hillside Dairy");
    EXPECT_EQ(prefs.FitToPage(), 1);
}

TEST_F(PreferencesStore, ResetSetsTheFactoryValuesWithTheChosenScreenFontAndWritesNothing) {
    StoreFullSet("kestrova3", "Courier");
    CPreferences prefs;
    CreatePreferences(prefs);
    prefs.SetFitToPage(kNo);
    prefs.SetBackColor(RGB(1, 2, 3));
    settings.WriteLog.clear();
    ui.AnswerFont(ui::FontChoice{"Gentium", 11.5f, true, false});
    ResetPreferences(prefs);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Kind, "font");
    EXPECT_EQ(ui.Log[0].Default, "Tahoma");  // the empty name filled through the getter
    EXPECT_EQ(prefs.BackColor(), SysWindowBackground);
    EXPECT_EQ(prefs.ShowMixes(), kYes);  // not the read default 0
    EXPECT_EQ(prefs.MRUList(), 4);
    EXPECT_EQ(prefs.FarmName(), "");
    EXPECT_EQ(prefs.Units(), 1);
    EXPECT_EQ(prefs.Sessions(), DocumentsFolder());
    EXPECT_EQ(prefs.FormatFeeds(), "0.000");
    EXPECT_EQ(prefs.PaperSize(), 9);
    EXPECT_EQ(prefs.MarginLeft(), "1in");
    EXPECT_EQ(prefs.FontName(), "Gentium");
    EXPECT_EQ(prefs.FontSize(), 12);  // 11.5 rounds half to even
    EXPECT_EQ(prefs.FontType(), "Bold");
    EXPECT_EQ(prefs.RptFontName(), "Gentium");
    EXPECT_EQ(prefs.RptFontSize(), 12);
    EXPECT_EQ(prefs.RptFontType(), "Bold");
    EXPECT_EQ(prefs.IncludeHeader(), kNo);
    EXPECT_EQ(prefs.Header(), "");
    EXPECT_EQ(prefs.FitToPage(), kNo);  // left as it was
    EXPECT_TRUE(settings.WriteLog.empty());

    // Cancelled font dialog: the factory screen font, copied to the report font.
    ui.AnswerFont(std::nullopt);
    ResetPreferences(prefs);
    EXPECT_EQ(prefs.FontName(), "Tahoma");
    EXPECT_EQ(prefs.FontSize(), 10);
    EXPECT_EQ(prefs.RptFontName(), "Tahoma");
    EXPECT_EQ(prefs.RptFontType(), "");

    // Without a printer the page set-up keeps its values after one box.
    prefs.SetPaperSize(5);
    printers.Present = false;
    ui.AnswerMsgBox(ui::AnswerOK);
    ui.AnswerFont(std::nullopt);
    ResetPreferences(prefs);
    EXPECT_EQ(prefs.PaperSize(), 5);
    EXPECT_EQ(prefs.ShowMixes(), kYes);
}

}  // namespace
