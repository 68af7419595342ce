// Saving and opening session files: Save As and Save never damaging the file they would replace,
// names and texts a file cannot keep, a new session saved and opened again with the same results,
// document names refused wherever they are taken, and opening sessions from the dialog and the
// recent list.
#include "session_file_test_support.h"

using namespace sessiontest;

namespace {

// ---- saving

TEST_F(SessionFileTest, SaveAsAsksInTheLastFolderAndTakesTheFilesNameAndFolder) {
    StartSession("New Session");
    windows.folders["ssn"] = "/sessions";
    ui.AnswerText("");
    std::string mode = "SaveAs";
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Kind, "save");
    EXPECT_EQ(ui.Log[0].Title, "Save the session as");
    EXPECT_EQ(ui.Log[0].Prompt, "Session File (*.SSN)|*.ssn");
    EXPECT_EQ(ui.Log[0].Style, 2);
    EXPECT_EQ(ui.Log[0].Default, "New Session");
    EXPECT_EQ(ui.Log[0].Folder, "/sessions");
    EXPECT_EQ(windows.folders["ssn"], "/sessions");

    // A folder whose name begins with the file's title.
    std::filesystem::create_directory(folder + "herd.SSN files");
    const std::string target = folder + "herd.SSN files/herd.SSN";
    ui.AnswerFile(target, 1);
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    EXPECT_EQ(g::CurrentSession.Name, "herd");
    EXPECT_EQ(g::CurrentSession.SessionFolder, folder + "herd.SSN files");
    EXPECT_EQ(windows.folders["ssn"], folder + "herd.SSN files");
    EXPECT_EQ(windows.Log, std::vector<std::string>{"session saved"});
    const std::vector<std::string> lines = SplitLines(doctests::ReadBytes(target));
    EXPECT_EQ(lines[0], "Kestrova32 Version = 3.0.7a");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[Find(lines, "[Mixes]") + 1], "0");
    EXPECT_EQ(lines[Find(lines, "[IngredientMixes]") + 1], "0");
    EXPECT_EQ(lines.back().rfind("gLgeps = ", 0), 0u);
    EXPECT_EQ(doctests::ReadBytes(target).substr(doctests::ReadBytes(target).size() - 2), "\r\n");
}

// Writes the open session into a file of the folder, as Save As writes it.
std::string SaveSession(const std::string& path) {
    WriteFileSafely(path, [](const std::string& partial) {
        g::DocStream.OpenForWriting(partial);
        WriteSessionDocument();
        g::DocStream.Close();
    });
    return path;
}

// A text a value or a sheet line holds never breaks the file: a line break or tab in a farm name,
// a feed's reference or a sheet entry comes back as a blank. A sheet entry whose name reads like
// one of the sheet's keys comes back as an entry.
TEST_F(SessionFileTest, LineBreaksAndTabsInTextsNeverBreakTheSavedSession) {
    StartSession();
    ASSERT_EQ(ReadFixture("Session.ssn"), 1);
    const int library = g::Feedbanks.UBound() - 1;
    g::RationBank.Feeds(1).RefNumber = "R\t001";
    g::FarmInfo.FarmName = "Hillside\r\n[Bovine]";
    g::BatchMixSheet.Entries(1).Name = "Corn\tsilage";
    g::BatchMixSheet.Entries(2).Name = "TotAmt = 5";
    g::FeedingSheet = g::BatchMixSheet;
    g::FeedingSheet.Entries(1).Name = "Percent = 50";
    g::FeedingSheet.Entries(2).Name = "Soy = meal";
    const std::string path = SaveSession(folder + "Texts.ssn");
    for (const std::string& line : SplitLines(doctests::ReadBytes(path)))
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;

    DeleteSessionRecords();
    g::Feedbanks.ReDimPreserve(library);
    g::IngMixBanks.Clear();
    StartSession();
    g::DocStream.OpenForReading(path);
    ASSERT_EQ(ReadSessionFile(kFileDate), 1);
    EXPECT_EQ(g::RationBank.Feeds(1).RefNumber, "R 001");
    EXPECT_EQ(g::FarmInfo.FarmName, "Hillside  [Bovine]");
    EXPECT_EQ(g::Animal.AnimalType, 2);
    EXPECT_EQ(SheetEntryNames(g::BatchMixSheet), (std::vector<std::string>{"Corn silage", "TotAmt = 5"}));
    EXPECT_EQ(g::BatchMixSheet.TotAmt, 2970);
    EXPECT_EQ(SheetEntryNames(g::FeedingSheet), (std::vector<std::string>{"Percent = 50", "Soy = meal"}));
    EXPECT_EQ(g::FeedingSheet.Percent, 12.5f);
}

// A feed's, mix's or ingredient mix's name that a file cannot keep as it is (a file or the feed
// window may bring one) is never written as another name: the save says which name, and the file
// saved before stays whole. Save of a feedbank too.
TEST_F(SessionFileTest, ANameTheFileCannotKeepStopsTheSaveAndLeavesTheFileWhole) {
    StartSession();
    ASSERT_EQ(ReadFixture("Session.ssn"), 1);
    const int mix = g::Feedbanks.UBound();
    const std::string path = SaveSession(folder + "Herd.ssn");
    const std::string saved = doctests::ReadBytes(path);
    g::SessionFile = path;
    doctests::AddOwnFeedList("FB", "Grains");
    const int16_t grains = static_cast<int16_t>(g::Feedbanks.UBound());
    g::Feedbanks(grains).ResizeFeeds(1);
    const std::string feedbank = folder + "Grains.fdb";
    const std::vector<std::pair<std::string, std::function<std::string&()>>> places = {
        {"a feed of the ration", [&]() -> std::string& { return g::RationBank.Feeds(2).Name; }},
        {"an ingredient mix", [&]() -> std::string& { return g::IngMixBanks(1).Name; }},
        {"a mix", [&]() -> std::string& { return g::Feedbanks(mix).Name; }},
        {"a feed of a mix", [&]() -> std::string& { return g::Feedbanks(mix).Feeds(1).Name; }},
    };
    for (const fixtures::NameCase& c : fixtures::UnfitNames()) {
        if (c.fault != NameFault::Unstorable) continue;
        SCOPED_TRACE(c.what);
        const std::string shown = "\"" + Cp1252ToUtf8(Utf8ToCp1252(ControlCharactersAsBlanks(c.name))) + "\"";
        for (const auto& [where, name] : places) {
            SCOPED_TRACE(where);
            const std::string kept = name();
            name() = c.name;
            ui.Log.clear();
            ui.AnswerMsgBox(ui::AnswerOK);
            EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Cancelled);
            ASSERT_EQ(ui.Log.size(), 1u);
            EXPECT_EQ(ui.Log[0].Prompt, "The session file could not be written to your chosen drive.\r\nThe name " +
                                            shown + " holds a tab, a line break or a sign a saved file cannot "
                                                    "keep. Rename it, then save again.");
            EXPECT_EQ(doctests::ReadBytes(path), saved);
            name() = kept;
        }
        g::Feedbanks(grains).Feeds(1).Name = c.name;
        ui.Log.clear();
        ui.AnswerFile(feedbank, 1);
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_EQ(SaveFeedbankOrMixAs(grains), SaveAnswer::Cancelled);
        EXPECT_NE(ui.Log.back().Prompt.find(shown), std::string::npos) << ui.Log.back().Prompt;
        EXPECT_FALSE(std::filesystem::exists(feedbank));
    }
    // Put right, the names save again.
    EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Saved);
}

// A file may hold names no typed name has (a hand-made file, another program's): a tab, NUL or
// another control character, or a byte the code page leaves undefined, reads as a blank, so that
// the session saves and comes back as it was read.
TEST_F(SessionFileTest, ControlCharactersInAFilesNamesReadAsBlanksAndTheSessionSavesAsRead) {
    std::vector<std::string> lines = FixtureLines("Session.ssn");
    lines[Find(lines, " 22.5 Corn silage")] = " 22.5 Corn\tsilage\x01";
    lines[Find(lines, "24.75 Fresh cow  mix")] = std::string("24.75 Fresh\0cow mix", 19);
    lines[Find(lines, "Premix", Find(lines, "[IngredientMixes]"))] = "Pre\x81mix";
    lines[Find(lines, " .125 Premix")] = " .125 Pre\x9Dmix";
    StartSession();
    ASSERT_EQ(ReadLines(lines), 1);
    const int mix = g::Feedbanks.UBound();
    const std::vector<std::string> read = {g::RationBank.Feeds(1).Name, g::RationBank.Feeds(3).Name,
                                           g::IngMixBanks(1).Name, g::Feedbanks(mix).Name};
    EXPECT_EQ(read, (std::vector<std::string>{"Corn silage", "Pre mix", "Pre mix", "Fresh cow mix"}));
    EXPECT_EQ(g::RationBank.Feeds(3).IsIngredientMix, kYes);

    const std::string path = SaveSession(folder + "Read.ssn");
    DeleteSessionRecords();
    g::Feedbanks.ReDimPreserve(mix - 1);
    g::IngMixBanks.Clear();
    StartSession();
    g::DocStream.OpenForReading(path);
    ASSERT_EQ(ReadSessionFile(kFileDate), 1);
    EXPECT_EQ((std::vector<std::string>{g::RationBank.Feeds(1).Name, g::RationBank.Feeds(3).Name,
                                        g::IngMixBanks(1).Name, g::Feedbanks(g::Feedbanks.UBound()).Name}),
              read);
}

TEST_F(SessionFileTest, ANewSessionSavedAndOpenedGivesTheSameResults) {
    // A winter day, so the coat and hide count in the cow's energy. The weight change is typed: a
    // default one is worked out again from the age when a file is read.
    StartSession();
    InitSessionRation();
    g::Environment.CurrentTemperature = -15;
    g::Environment.PreviousTemperature = -15;
    g::Animal.DefaultLWC.Value = 0;
    g::Animal.AverageDailyGain = 200;
    const std::vector<FeedValues> feeds = fixtures::LibraryRation(5);
    g::RationBank.ResizeFeeds(5);
    for (int i = 1; i <= 5; ++i) {
        g::RationBank.Feeds(i).rowID = i;
        g::RationBank.Feeds(i).Name = "Feed " + std::to_string(i);
        g::RationBank.Values(i) = feeds[static_cast<std::size_t>(i - 1)];
    }
    ASSERT_TRUE(DoCalc(g::RationBank));
    const DietResult calculated = g::DietResult;
    const Environment environment = g::Environment;
    const Management management = g::Management;
    const std::string path = SaveSession(folder + "New.ssn");

    StartSession("New");
    g::DocStream.OpenForReading(path);
    ASSERT_EQ(ReadSessionFile(kFileDate), 1);
    EXPECT_EQ(g::Environment.Hide, environment.Hide);
    EXPECT_EQ(g::Management.PastureQuality, management.PastureQuality);
    EXPECT_TRUE(SameBytes(g::Environment, environment));
    EXPECT_TRUE(SameBytes(g::Management, management));
    // The feeds' values come back to the seven digits a document keeps; the results with them.
    ASSERT_TRUE(DoCalc(g::RationBank));
    for (int i = 0; i < int(std::size(DietResultFields)); ++i) {
        const double was = VKTFieldValue(calculated, DietResultFields, i);
        const double is = VKTFieldValue(g::DietResult, DietResultFields, i);
        EXPECT_NEAR(is, was, 1e-4 * std::max(1.0, std::fabs(was))) << DietResultFields[i].Name;
    }
}

TEST_F(SessionFileTest, SaveAsNeverDamagesTheFileItWouldReplace) {
    StartSession("Herd");
    ASSERT_EQ(ReadFixture("Session.ssn"), 1);
    const std::string target = folder + "Kept.ssn";
    doctests::WriteBytes(target, "the user's old session");
    ::chmod(target.c_str(), 0444);
    std::string mode = "SaveAs";

    // Kept protected: not written, the session keeps its name.
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    EXPECT_EQ(ui.Log.back().Title, "File Is Protected");
    EXPECT_EQ(doctests::ReadBytes(target), "the user's old session");
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
    EXPECT_TRUE(windows.Log.empty());

    // A write that fails midway (a value that is no finite number cannot be written): the old file
    // whole, no partial file, not reported as saved.
    const float kept = g::RationBank.Values(2).NDF;
    g::RationBank.Values(2).NDF = std::numeric_limits<float>::quiet_NaN();
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    // The box says what failed: no disk was full.
    EXPECT_EQ(ui.Log.back().Prompt, "The session file could not be written to your chosen drive.\r\nOverflow");
    EXPECT_EQ(doctests::ReadBytes(target), "the user's old session");
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_FALSE(IsPartialFileName(entry.path().filename().string())) << entry.path();
    g::RationBank.Values(2).NDF = kept;

    // The partial file gone before it replaces the target (as when the disk fails there): the
    // replacing is checked, not only that a target exists.
    struct InterruptingUI : ui::ScriptedUI {
        std::string Folder;
        int MsgBox(const std::string& prompt, int style, const std::string& title) override {
            for (const auto& entry : std::filesystem::directory_iterator(Folder))
                if (IsPartialFileName(entry.path().filename().string()))
                    std::filesystem::remove(entry.path());
            return ScriptedUI::MsgBox(prompt, style, title);
        }
    } interrupting;
    interrupting.Folder = folder;
    interrupting.AnswerFile(target, 1);
    interrupting.AnswerMsgBox(ui::AnswerOK);
    interrupting.AnswerMsgBox(ui::AnswerOK);
    ui::SetUI(&interrupting);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    ui::SetUI(&ui);
    ASSERT_EQ(interrupting.Log.size(), 3u);
    EXPECT_EQ(interrupting.Log[1].Title, "File Is Protected");
    EXPECT_EQ(interrupting.Log[2].Prompt.rfind(
                  "The session file could not be written to your chosen drive.\r\nPath not found: " + folder + ".Kept.ssn.partial-",
                  0),
              0u)
        << interrupting.Log[2].Prompt;
    EXPECT_EQ(doctests::ReadBytes(target), "the user's old session");
    EXPECT_EQ(g::CurrentSession.Name, "Herd");

    // Released: written, left writable, and the session named after it.
    ::chmod(target.c_str(), 0444);
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    EXPECT_EQ(doctests::ReadBytes(target), doctests::ReadBytes(doctests::Fixture("Session.ssn")));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(g::CurrentSession.Name, "Kept");
}

// ---- opening

TEST_F(SessionFileTest, OpeningASessionNamesItAndStandsAtItsFirstLineWithoutEverCreatingAFile) {
    StartSession();
    const std::string path = Write("Herd.SSN", "Kestrova32 Version = 3.0.7a\r\n");
    windows.folders["ssn"] = "/start";
    ui.AnswerFile(path, 1);
    double date = 0;
    EXPECT_EQ(OpenOrNewDocument("ssn", 7, date, 7), "Herd");
    EXPECT_EQ(ui.Log.back().Title, "Open the session");
    EXPECT_EQ(ui.Log.back().Folder, "/start");
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
    EXPECT_EQ(g::CurrentSession.SessionFolder, folder.substr(0, folder.size() - 1));
    EXPECT_EQ(windows.folders["ssn"], folder.substr(0, folder.size() - 1));
    EXPECT_EQ(date, g::FileSystem.FileDateTime(path));
    EXPECT_NEAR(date, NowDate(), 1.0 / 24);
    EXPECT_EQ(g::DocStream.ReadLine(), "Kestrova32 Version = 3.0.7a");

    // The full path when it is wanted; a cancelled dialog gives "" and the present time.
    ui.AnswerFile(path, 1);
    EXPECT_EQ(OpenOrNewDocument("ssn", 7, date, 6), path);
    ui.AnswerText("");
    date = 0;
    EXPECT_EQ(OpenOrNewDocument("ssn", 7, date, 7), "");
    EXPECT_NEAR(date, NowDate(), 1.0 / 24);

    // From the recent list: its folder becomes the last one used; an ending in any case goes, a
    // name without one stays whole.
    const std::string plain = Write("herd", "Kestrova32 Version = 3.0.7a\r\n");
    EXPECT_EQ(OpenRecentSession(plain, date), "herd");
    std::filesystem::create_directory(folder + "Herd.ssn files");
    const std::string inner = folder + "Herd.ssn files/Herd.ssn";
    doctests::WriteBytes(inner, "x = y\r\n");
    windows.folders["ssn"] = "/elsewhere";
    EXPECT_EQ(OpenRecentSession(inner, date), "Herd");
    EXPECT_EQ(g::CurrentSession.SessionFolder, folder + "Herd.ssn files");
    EXPECT_EQ(windows.folders["ssn"], folder + "Herd.ssn files");

    // A file that is gone is reported by its error, and no file is made in its place.
    const std::string gone = folder + "Gone.ssn";
    const SessionInfo session = g::CurrentSession;
    try {
        OpenRecentSession(gone, date);
        ADD_FAILURE() << "a missing file opened";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errFileNotFound);
        EXPECT_EQ(error.Description, "File not found: " + gone);
    }
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(g::CurrentSession, session);
    ui.AnswerFile(gone, 1);
    EXPECT_THROW(OpenOrNewDocument("ssn", 7, date, 7), RunTimeError);
    EXPECT_FALSE(std::filesystem::exists(gone));
}

// Save writes the session into the file it was opened from or last saved to, by its own path (the
// letter case of its name and ending as they are), without a dialog; a session without a file goes
// to Save As.
TEST_F(SessionFileTest, SaveWritesIntoTheSessionsOwnFileWithoutADialog) {
    StartSession();
    double date = 0;
    // Opened from a file.
    const std::string opened = Write("Herd.SSN", doctests::ReadBytes(doctests::Fixture("Session.ssn")));
    ui.AnswerFile(opened, 1);
    ASSERT_EQ(OpenOrNewDocument("ssn", 7, date, 7), "Herd");
    EXPECT_EQ(g::SessionFile, opened);
    ASSERT_EQ(ReadSessionFile(kFileDate), 1);
    g::DocStream.Close();
    const SessionInfo session = g::CurrentSession;
    g::FarmInfo.FarmName = "Hillside";
    ui.Log.clear();
    windows.Log.clear();
    EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Saved);
    EXPECT_TRUE(ui.Log.empty()) << "no dialog";
    EXPECT_EQ(windows.Log, std::vector<std::string>{"session saved"});
    EXPECT_EQ(g::CurrentSession.Name, session.Name);
    EXPECT_EQ(g::CurrentSession.SessionFolder, session.SessionFolder);
    const std::vector<std::string> lines = SplitLines(doctests::ReadBytes(opened));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FarmName = Hillside"), lines.end());
    EXPECT_FALSE(std::filesystem::exists(folder + "Herd.ssn")) << "not a file of another name";

    // Saved as another file: that file is the session's from then on.
    const std::string other = folder + "Pen 2.ssn";
    ui.AnswerFile(other, 1);
    std::string mode = "SaveAs";
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    EXPECT_EQ(g::SessionFile, other);
    g::FarmInfo.FarmName = "Lowfield";
    ui.Log.clear();
    EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Saved);
    EXPECT_TRUE(ui.Log.empty());
    const std::vector<std::string> saved = SplitLines(doctests::ReadBytes(other));
    EXPECT_NE(std::find(saved.begin(), saved.end(), "FarmName = Lowfield"), saved.end());

    // Reopened from the recent list, then a new session: the new one has no file, and Save asks.
    EXPECT_EQ(OpenRecentSession(opened, date), "Herd");
    EXPECT_EQ(g::SessionFile, opened);
    g::DocStream.Close();
    EXPECT_EQ(OpenOrNewDocument("ssn", 6, date, 7), "New Session");
    EXPECT_EQ(g::SessionFile, "");
    ui.Log.clear();
    ui.AnswerText("");
    EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Cancelled);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Kind, "save");
}

// A file's name may hold a tab or a line break; a typed feedbank or mix name may have one pasted in.
// Such a name is refused with its box wherever a document takes it, and nothing is opened or
// written.
TEST_F(SessionFileTest, DocumentNamesWithControlCharactersAreRefusedWhereverTheyAreTaken) {
    StartSession("Herd");
    const std::string kInvalid = "Invalid Name";
    const SessionInfo session = g::CurrentSession;
    double date = 0;

    // Opening: nothing is read, the session keeps its name.
    const std::string broken = Write("Corn silage\t20\r\nGARBAGE.ssn", "Kestrova32 Version = 3.0.7a\r\n");
    ui.AnswerFile(broken, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(OpenOrNewDocument("ssn", 7, date, 7), "");
    EXPECT_EQ(ui.Log.back().Title, kInvalid);
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
    EXPECT_TRUE(windows.Log.empty()) << "no session named, so saving is not enabled by it";

    // A new feedbank or mix name typed with a control character.
    for (const char* type : {"fdb", "mix"}) {
        SCOPED_TRACE(type);
        ui.AnswerText("Fresh\r\ncows");
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_EQ(OpenOrNewDocument(type, 6, date, 7), "");
        EXPECT_EQ(ui.Log.back().Title, kInvalid);
    }

    // Save As to such a file writes nothing and keeps the session's name.
    const std::string target = folder + "Pen\n2.ssn";
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    std::string mode = "SaveAs";
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    EXPECT_EQ(ui.Log.back().Title, kInvalid);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(g::CurrentSession.Name, session.Name);
    EXPECT_EQ(g::CurrentSession.SessionFolder, session.SessionFolder);

    // A name on one line with a blank in it passes.
    std::string plain = " Pen 2 ";
    EXPECT_EQ(ValidateDocumentName("mix", plain), "Pen 2");
}

// Every document name, a file's or a typed one, that no saved file could carry is refused with
// the "Invalid Name" box wherever it is taken: opening a session, a feedbank or a mix, naming a new
// feedbank or mix, Save As of the session and of a feedbank. Nothing is opened, named or written.
TEST_F(SessionFileTest, DocumentNamesNoFileCanCarryAreRefusedWhereverTheyAreTaken) {
    StartSession("Herd");
    doctests::AddOwnFeedList("FB", "Grains");
    const int16_t grains = static_cast<int16_t>(g::Feedbanks.UBound());
    const SessionInfo session = g::CurrentSession;
    double date = 0;
    std::string mode = "SaveAs";
    for (const fixtures::NameCase& c : fixtures::UnfitNames()) {
        SCOPED_TRACE(c.what);
        const std::vector<std::pair<std::string, std::function<bool()>>> entries = {
            {"open a session", [&] { ui.AnswerFile(folder + c.name + ".ssn", 1);
                                     return OpenOrNewDocument("ssn", 7, date, 7).empty(); }},
            {"open a feedbank", [&] { ui.AnswerFile(folder + c.name + ".fdb", 1);
                                      return ShowOpenDocumentDialog("fdb").Name.empty(); }},
            {"open a mix", [&] { ui.AnswerFile(folder + c.name + ".mix", 1);
                                 return ShowOpenDocumentDialog("mix").Name.empty(); }},
            {"a new feedbank", [&] { ui.AnswerText(c.name); return OpenOrNewDocument("fdb", 6, date, 7).empty(); }},
            {"a new mix", [&] { ui.AnswerText(c.name); return OpenOrNewDocument("mix", 6, date, 7).empty(); }},
            {"session save as", [&] { ui.AnswerFile(folder + c.name + ".ssn", 1);
                                      return SaveSessionAs(mode) == SaveAnswer::Cancelled; }},
            {"feedbank save as", [&] { ui.AnswerFile(folder + c.name + ".fdb", 1);
                                       return SaveFeedbankOrMixAs(grains) == SaveAnswer::Cancelled; }},
        };
        for (const auto& [where, take] : entries) {
            SCOPED_TRACE(where);
            ui.Log.clear();
            ui.AnswerMsgBox(ui::AnswerOK);
            EXPECT_TRUE(take());
            ASSERT_FALSE(ui.Log.empty());
            EXPECT_EQ(ui.Log.back().Title, "Invalid Name");
        }
        EXPECT_EQ(g::CurrentSession.Name, session.Name);
        EXPECT_EQ(g::Feedbanks(grains).Name, "Grains");
        EXPECT_TRUE(windows.Log.empty()) << windows.Log.front();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("Corn"), std::string::npos) << entry.path() << " was written";

    // White space around a name, no-break spaces too, is trimmed wherever a name is taken.
    std::string name = fixtures::kNameWithSpacesAround;
    EXPECT_EQ(ValidateDocumentName("mix", name), fixtures::kNameTrimmed);
    ui.AnswerFile(folder + fixtures::kNameWithSpacesAround + ".ssn", 1);
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    EXPECT_EQ(g::CurrentSession.Name, fixtures::kNameTrimmed);
    ui.AnswerFile(folder + fixtures::kNameWithSpacesAround + ".fdb", 1);
    ASSERT_EQ(SaveFeedbankOrMixAs(grains), SaveAnswer::Saved);
    EXPECT_EQ(g::Feedbanks(grains).Name, fixtures::kNameTrimmed);
}

// A save whose dialog step fails (not the writing) says what went wrong, not that the disk may be
// full.
TEST_F(SessionFileTest, ASaveAsWhoseDialogFailsSaysWhatWentWrong) {
    StartSession("Herd");
    struct FailingDialogUI : ui::ScriptedUI {
        ui::FileDialogResult ShowSave(const ui::FileDialogRequest&) override {
            throw RunTimeError(errBadFileNameOrNumber, "Bad file name: the dialog could not be shown");
        }
    } failing;
    ui::SetUI(&failing);
    std::string mode = "SaveAs";
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    ui::SetUI(&ui);
    ASSERT_EQ(failing.Log.size(), 1u);
    EXPECT_EQ(failing.Log[0].Prompt,
              "The session file could not be written to your chosen drive.\r\nBad file name: the dialog could "
              "not be shown");
    EXPECT_EQ(failing.Log[0].Style, ui::MsgCritical);
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
}

TEST_F(SessionFileTest, NewDocumentsAreNamedWithoutAFile) {
    StartSession();
    double date = 0;
    EXPECT_EQ(OpenOrNewDocument("ssn", 6, date, 7), "New Session");
    EXPECT_EQ(g::CurrentSession.Name, "New Session");
    EXPECT_EQ(g::CurrentSession.SessionFolder + "/", g::AppFolder);
    EXPECT_EQ(windows.Log, std::vector<std::string>{"session named"});
    EXPECT_TRUE(ui.Log.empty());

    doctests::AddOwnFeedList("FB", "Grains");
    ui.AnswerText(" Forages ");
    EXPECT_EQ(OpenOrNewDocument("fdb", 6, date, 7), "Forages");
    EXPECT_EQ(ui.Log.back().Prompt, "Enter a unique feedbank name");
    EXPECT_EQ(ui.Log.back().Title, "New FeedBank");
    EXPECT_EQ(ui.Log.back().Default, "NewFeedBank");
    ui.AnswerText("grains");
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(OpenOrNewDocument("fdb", 6, date, 7), "");
    EXPECT_EQ(ui.Log.back().Prompt, "This FeedBank name is already in use.");
    ui.AnswerText("");
    EXPECT_EQ(OpenOrNewDocument("mix", 6, date, 7), "");
    EXPECT_EQ(ui.Log.back().Title, "New Mix");
    EXPECT_EQ(OpenOrNewDocument("txt", 6, date, 7), "");
}

// ---- through the program's procedures: open from the recent list, change an amount, save, reopen

TEST_F(SessionFileTest, AnAmountChangedAfterOpeningFromTheRecentListIsThereWhenReopened) {
    const std::string path = folder + "Herd.ssn";
    std::filesystem::copy_file(doctests::Fixture("Session.ssn"), path);
    const int library = [&] {
        StartSession();
        return g::Feedbanks.UBound();
    }();
    const auto open = [&] {
        StartSession();
        double date = 0;
        ASSERT_EQ(OpenRecentSession(path, date), "Herd");
        ASSERT_EQ(ReadSessionFile(date), 1);
        DoCalc(g::RationBank);
    };
    // Closing as the shell does: the session's rows and the lists it brought go.
    const auto close = [&] {
        DeleteSessionRecords();
        for (int i = g::Feedbanks.UBound(); i > library; --i) DeleteFeedBankRecords(g::Feedbanks(i).ID);
        g::Feedbanks.ReDimPreserve(library);
        while (!g::IngMixBanks.Empty()) RemoveIngredientMix(static_cast<int16_t>(g::IngMixBanks.UBound()));
    };

    open();
    EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, 22.5f + 2.25f + 0.125f);
    g::RationBank.Values(1).WeightFed = 30;
    ReCalcRation();
    EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, 30 + 2.25f + 0.125f);
    ui.AnswerFile(path, 1);
    std::string mode = "SaveAs";
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    close();

    open();
    EXPECT_EQ(g::RationBank.Values(1).WeightFed, 30);
    EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, 30 + 2.25f + 0.125f);
    EXPECT_EQ(g::Feedbanks(library + 1).Name, "Fresh cow  mix");
    EXPECT_EQ(g::RationBank.Feeds(3).IsIngredientMix, kYes);
}

}  // namespace
