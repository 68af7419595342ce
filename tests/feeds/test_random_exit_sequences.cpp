// Random sequences of the user's commands, each ending in the exit, over the real windows,
// dispatcher, check-lists, session writer and store, every question answered at random: every
// change the user kept is in a file by the time it leaves memory, or a question about it was
// answered No; no file ever holds a value that the user put back or that no question let through.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <unordered_set>

#include "dialogs/dialog_form.h"
#include "documents/doc_values.h"
#include "documents/feed_rows.h"
#include "exit_test_support.h"
#include "inputs/animal_form.h"
#include "inputs/animal_rules.h"
#include "platform/run_time_error.h"
#include "shell/menu_state.h"
#include "shell/session_closing.h"
#include "tables/options_form.h"

namespace feedstest {
namespace {

namespace fs = std::filesystem;

// What became of a value the user typed, or of a record or state the user made.
enum class RxFate { Pending, Kept, Declined };

// Where a file holds a mark: a "key = value" line, a word anywhere (a name), a value in a column of
// any feed row, or the rows of a sheet or the ration's feed names, compared whole.
enum class RxIn { KeyLine, Word, FeedRow, Sheet, RationNames };

struct RxMark {
    std::string what;  // for the report
    RxIn in = RxIn::Word;
    std::string key;     // the key of a key line; the section of a sheet
    std::string text;    // the value, the word, or the rows joined
    int column = 0;      // of a feed row's values, tab-separated
    std::string feed;    // the name of the feed whose value it is
    std::string holder;  // "" the session, else the name of the feedbank or mix that holds it
    std::string field;   // a later kept mark of the same holder and field replaces this one
    int session = 0;
    std::string window;  // the window that holds it while it is pending
    RxFate fate = RxFate::Kept;
    bool keptByNo = false;  // the optimiser's No keeps typed prices, as its Cancel does
    bool released = false;  // a question about its holder was answered No
    bool replaced = false;
    bool gone = false;    // left memory, and was checked then
    bool copied = false;  // copied into another record while pending
};

// A mark of the holder's field ("" the session), kept at once, or pending in the window.
RxMark RxNewMark(RxIn in, const std::string& key, const std::string& text, const std::string& holder,
                 const std::string& field, const std::string& window = "") {
    RxMark m;
    m.in = in;
    m.key = key;
    m.text = text;
    m.holder = holder;
    m.field = field;
    m.window = window;
    m.fate = window.empty() ? RxFate::Kept : RxFate::Pending;
    m.what = (holder.empty() ? "the session's " : holder + "'s ") + field + " " + text;
    return m;
}

// A file of the scratch folder as last read.
struct RxFile {
    std::string stem, ext;
    std::string bytes;
    std::vector<std::string> lines;
    std::unordered_set<std::string> lineSet, words;
    // The values of the feed rows, column by column.
    std::vector<std::unordered_set<std::string>> columns;
};

// A feed row's values line: the reference and the price, then a value after each tab.
bool RxIsFeedRow(const std::string& line) {
    return std::count(line.begin(), line.end(), '\t') >= 100;
}
// The value in each column of a feed row (the price after the reference's blanks).
std::vector<std::string> RxRowValues(const std::string& line) {
    std::vector<std::string> values;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');)
        values.push_back(
            field.substr(field.find_last_of(' ') == std::string::npos ? 0 : field.find_last_of(' ') + 1));
    return values;
}
// The column of a feed row that holds the field, found by writing a row with the field alone set.
int RxColumnOf(float FeedValues::*field, const std::string& folder) {
    FeedBank probe;
    probe.FBType = fbtype::kFeedbank;
    probe.ResizeFeeds(1);
    probe.Feeds(1).Name = "Probe";
    probe.Values(1).*field = 98765.4f;
    const std::string path = folder + "probe.txt";
    g::DocStream.OpenForWriting(path);
    WriteFeedRows(probe);
    g::DocStream.Close();
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    const std::vector<std::string> values = RxRowValues(line);
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == "98765.4") return static_cast<int>(i);
    ADD_FAILURE() << "no column holds the field";
    return -1;
}

// A sheet's rows in a session file, each as "name<TAB>rounding code".
std::string RxSheetRows(const std::vector<std::string>& lines, const std::string& section) {
    size_t i = 0;
    while (i < lines.size() && lines[i] != section) ++i;
    if (i + 8 >= lines.size()) return "?";
    // The count, seven settings, then the rows.
    const int count = std::atoi(lines[i + 1].c_str());
    std::string rows;
    for (int k = 0; k < count && i + 9 + size_t(k) < lines.size(); ++k) {
        const std::string& row = lines[i + 9 + size_t(k)];
        const size_t first = row.find('\t');
        const size_t second = row.find('\t', first + 1);
        rows += row.substr(0, second) + "\n";
    }
    return rows;
}

// The ration's feed names in a session file, a line each: the name follows the amount on the first of
// a feed's two lines.
std::string RxRationNames(const std::vector<std::string>& lines) {
    size_t i = 0;
    while (i < lines.size() && lines[i] != "[Ration]") ++i;
    if (i + 1 >= lines.size()) return "?";
    const int count = std::atoi(lines[i + 1].c_str());
    std::string names;
    for (int k = 0; k < count && i + 2 + 2 * size_t(k) < lines.size(); ++k) {
        const std::string line = TrimBlanks(lines[i + 2 + 2 * size_t(k)]);
        names += TrimBlanks(line.substr(std::min(line.size(), line.find(' ')))) + "\n";
    }
    return names;
}

class RandomExitSequences : public ExitTest {
protected:
    // ---- The user at the boxes, file dialogs and modal windows: every answer from the generator.
    class User : public ui::UIServices {
    public:
        explicit User(RandomExitSequences& t) : t_(t) {}
        int MsgBox(const std::string& prompt, int style, const std::string&) override {
            const int answer = t_.Answer(prompt, style);
            t_.Note("  box \"" + prompt + "\": " + AnswerName(answer));
            t_.Answered(prompt, answer);
            return answer;
        }
        std::string InputBox(const std::string& prompt, const std::string&, const std::string&) override {
            const std::string name = t_.Chance(8) && !t_.final_ ? "" : t_.FreshName("Mix");
            t_.Note("  input \"" + prompt + "\": \"" + name + "\"");
            return name;
        }
        ui::FileDialogResult ShowOpen(const ui::FileDialogRequest& request) override {
            return Answer(request, t_.PickFileToOpen(Kind(request)), "open");
        }
        ui::FileDialogResult ShowSave(const ui::FileDialogRequest& request) override {
            return Answer(request, t_.PickFileToSave(Kind(request), request.FileName), "save");
        }
        bool ShowColor(uint32_t&) override { return false; }
        bool ShowFont(ui::FontChoice&) override { return false; }
        std::string BrowseForFolder(const std::string&, const std::string&) override { return ""; }

    private:
        static std::string AnswerName(int answer) {
            return answer == ui::AnswerOK       ? "OK"
                   : answer == ui::AnswerCancel ? "Cancel"
                   : answer == ui::AnswerYes    ? "Yes"
                   : answer == ui::AnswerNo     ? "No"
                                                : std::to_string(answer);
        }
        static std::string Kind(const ui::FileDialogRequest& request) {
            for (const char* kind : {"ssn", "mix", "fdb"})
                if (request.DefaultExt == kind ||
                    request.Filter.find(std::string("*.") + kind) != std::string::npos)
                    return kind;
            return "";
        }
        ui::FileDialogResult Answer(const ui::FileDialogRequest& request, const std::string& name,
                                    const char* what) {
            ui::FileDialogResult result;
            result.FilterIndex = request.FilterIndex;
            t_.Note(std::string("  ") + what + " dialog (" + Kind(request) +
                    "): " + (name.empty() ? "cancelled" : name));
            if (name.empty()) return result;
            result.Cancelled = false;
            result.FileName = t_.File(name);
            result.FileTitle = name;
            return result;
        }
        RandomExitSequences& t_;
    };

    // The platform's side of the modal windows, and the ration window's unloads: the session's close.
    class Host : public WindowHost {
    public:
        explicit Host(RandomExitSequences& t) : t_(t) {}
        void WindowMade(const std::string&, ChildWindow&) override {}
        void ShowWindow(ChildWindow& window, bool modal) override {
            if (modal) t_.PlayModal(window);
        }
        void WindowUnloaded(ChildWindow& window) override {
            if (window.Key() == winkey::kRation) ++t_.sessionsClosed_;
            // What a window held unasked when it went is no longer any window's to settle.
            for (RxMark& m : t_.marks_)
                if (m.fate == RxFate::Pending && m.window == window.Key()) m.window.clear();
        }
        void ApplyFontToControls(ChildWindow&) override {}

    private:
        RandomExitSequences& t_;
    };

    // A row of the table of commands: its name in the steps shown, what the user does, how often.
    struct Command {
        const char* name;
        void (RandomExitSequences::*run)();
        int weight;
    };

    void SetUp() override {
        ExitTest::SetUp();
        makers_ = ExitMakers();
        makers_.emplace(winkey::kAnimal, [] { return std::make_unique<AnimalForm>(); });
        makers_.emplace(winkey::kDialog, [] { return std::make_unique<DialogForm>(); });
        makers_.emplace(winkey::kOptions, [] { return std::make_unique<OptionsForm>(); });
        g::Forms.SetMakers(makers_);
        g::Forms.Host = &host_;
        ui::SetUI(&user_);
        // The menus as an opened session leaves them; the fixture's session was made without a command.
        UpdateUnitControls("opensession");
        // A feedbank and a mix of their own files to open.
        for (const char* fixture : {"Grains.fdb", "Forages.mix"})
            fs::copy_file(std::string(FEEDS_DOCUMENT_FIXTURES) + fixture, File(fixture));
    }
    void TearDown() override {
        ui::SetUI(&ui);
        ExitTest::TearDown();
    }

    // ---- The generator

    int Below(int n) { return static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
    bool Chance(int n) { return Below(n) == 0; }
    template <class T>
    const T& Pick(const std::vector<T>& among) {
        return among[static_cast<size_t>(Below(static_cast<int>(among.size())))];
    }
    std::string FreshName(const std::string& prefix) { return prefix + std::to_string(++serial_); }
    // A value of its own for each mark, from the base: the serial in the first two decimals, and
    // two more that no template or library value has.
    std::string FreshNumber(int base) {
        ++serial_;
        char text[32];
        std::snprintf(text, sizeof text, "%d.%02d37", base + serial_ / 100, serial_ % 100);
        return text;
    }

    void Note(const std::string& line) { trace_ += line + "\n"; }

    // A box's answer: any of its buttons, the exit's question mostly Yes; once the exit is to go
    // through, never a Cancel and always Yes to the exit.
    int Answer(const std::string& prompt, int style) {
        const bool exitQuestion = prompt == ExitQuestion();
        switch (style & ui::kButtonsMask) {
            case ui::MsgOKCancel:
                return final_ || !Chance(4) ? ui::AnswerOK : ui::AnswerCancel;
            case ui::MsgYesNo:
                if (exitQuestion) return final_ || !Chance(6) ? ui::AnswerYes : ui::AnswerNo;
                return Chance(2) ? ui::AnswerYes : ui::AnswerNo;
            case ui::MsgYesNoCancel:
                if (!final_ && Chance(4)) return ui::AnswerCancel;
                return Chance(2) ? ui::AnswerYes : ui::AnswerNo;
            case ui::MsgRetryCancel:
                return ui::AnswerCancel;
            case ui::MsgAbortRetryIgnore:
                return ui::AnswerIgnore;
            default:
                return ui::AnswerOK;
        }
    }

    // A session file of the folder, or a feedbank or mix file whose record is not loaded; "" cancels.
    std::string PickFileToOpen(const std::string& kind) {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(g::DataFolder))
            if (entry.path().extension() == "." + kind &&
                (kind == "ssn" || !Loaded(entry.path().stem().string())))
                files.push_back(entry.path().filename().string());
        // In the order of their names, so that a seed replays whatever order the folder lists them in.
        std::sort(files.begin(), files.end());
        if (files.empty() || (!final_ && Chance(5))) return "";
        return Pick(files);
    }
    // One of two session files, so that a save often writes over the only file holding something; a
    // feedbank or mix under its own name; "" cancels.
    std::string PickFileToSave(const std::string& kind, const std::string& proposed) {
        if (!final_ && Chance(6)) return "";
        if (kind == "ssn") return "S" + std::to_string(1 + Below(2)) + ".ssn";
        std::string stem = fs::path(proposed).stem().string();
        if (stem.empty()) stem = FreshName("Saved");
        return stem + "." + kind;
    }
    static bool Loaded(const std::string& name) {
        for (const FeedBank& bank : g::Feedbanks)
            if (bank.Name == name) return true;
        return false;
    }

    // ---- The modal windows: the check-lists and the rounding dialog

    void PlayModal(ChildWindow& window) {
        if (auto* list = dynamic_cast<SelectForm*>(&window)) return PlayCheckList(*list);
        if (auto* rounding = dynamic_cast<OptionsForm*>(&window)) {
            if (!final_ && Chance(4)) {
                Note("  rounding dialog: Cancel");
                return rounding->CancelClick();
            }
            rounding->ChooseOption(Below(2));
            rounding->ChooseUnit(rounding->Units.empty() ? 0
                                                         : Below(static_cast<int>(rounding->Units.size())));
            Note("  rounding dialog: code " + std::to_string(rounding->ChosenCode()) + ", OK");
            return rounding->OkClick();
        }
        Note("  a modal window nobody plays: " + window.Key());
        g::Forms.Unload(window);
    }

    std::vector<int> ShownRows(const SelectForm& list, bool ticked) const {
        std::vector<int> rows;
        for (int r = 0; r < list.vsgSelect.Rows(); ++r)
            if (!list.vsgSelect.RowHidden(r) && list.RowChecked(r) == ticked) rows.push_back(r);
        return rows;
    }
    void Tick(SelectForm& list, int row) {
        Note("  tick \"" + list.Row(row).Name + "\"");
        list.vsgSelect.UserMouseDown(MouseLeft, 0, 10, 10, row, 0);
        list.vsgSelect.UserMouseUp(MouseLeft, 0, 10, 10);
    }
    void PlayCheckList(SelectForm& list) {
        const CheckListJob job = list.Request().Job;
        const char* name = job == CheckListJob::Save     ? "list to keep"
                           : job == CheckListJob::Remove ? "list to remove"
                                                         : "list of same-named feeds";
        Note(std::string("  ") + name + " (" + list.Request().FBType + ")");
        if (!final_ && Chance(5)) {
            Note("  list: Cancel");
            return list.CancelClick();
        }
        if (job == CheckListJob::Save) {
            const std::vector<int> ticked = ShownRows(list, true), unticked = ShownRows(list, false);
            if (!ticked.empty() && Chance(2)) Tick(list, Pick(ticked));
            if (!unticked.empty() && Chance(3)) Tick(list, Pick(unticked));
        } else {
            const std::vector<int> rows = ShownRows(list, false);
            if (rows.empty()) {
                Note("  list: nothing to tick, Cancel");
                return list.CancelClick();
            }
            const int row = Pick(rows);
            if (job == CheckListJob::Remove) removing_ = list.Row(row).Name;
            if (job == CheckListJob::Edit) Overwritten(TrimBlanks(list.Request().FeedName));
            Tick(list, row);
            list.RemoveClick();
        }
        if (g::Forms.Find(winkey::kSelect) == &list) {
            Note("  list: OK");
            list.OkClick();
        }
        if (g::Forms.Find(winkey::kSelect) == &list) {
            Note("  list: still open, Cancel");
            list.CancelClick();
        }
    }

    // ---- The ledger of marks

    void Mark(RxMark mark) {
        mark.session = session_;
        Note("  mark " + mark.what + (mark.fate == RxFate::Pending ? " (pending)" : " (kept)"));
        marks_.push_back(std::move(mark));
        if (marks_.back().fate == RxFate::Kept) Replace(marks_.back());
    }
    // A kept mark replaces the earlier kept ones of its field; a feed's value, those of every feed of
    // its name, which may have taken it as same-named feeds do.
    void Replace(const RxMark& kept) {
        const bool anyHolder = kept.in == RxIn::FeedRow;
        for (RxMark& m : marks_)
            if (&m != &kept && !m.gone && m.fate == RxFate::Kept && m.field == kept.field &&
                (anyHolder || (m.holder == kept.holder && m.session == kept.session)))
                m.replaced = true;
    }
    // The window's OK or its question's Yes keeps what it holds; its Cancel or No puts it back.
    void Settle(const std::string& window, bool keep) {
        for (RxMark& m : marks_) {
            if (m.gone || m.fate != RxFate::Pending || m.window != window) continue;
            m.fate = keep || m.keptByNo ? RxFate::Kept : RxFate::Declined;
            if (m.fate == RxFate::Kept) Replace(m);
        }
    }
    // The user let same-named feeds take another feed's values, all of them: what the feeds of that
    // name held ("" any name two records share) is the user's to give up.
    void Overwritten(const std::string& feed) {
        for (RxMark& m : marks_) {
            if (m.gone || m.fate != RxFate::Kept || m.in != RxIn::FeedRow) continue;
            if (feed.empty() ? RecordsHolding(m.feed) > 1 : m.feed == feed) m.replaced = true;
        }
    }
    static int RecordsHolding(const std::string& feed) {
        const auto holds = [&](const FeedBank& record) {
            for (int i = 1; i <= record.NumberFeeds; ++i)
                if (TrimBlanks(record.Feeds(i).Name) == feed) return 1;
            return 0;
        };
        int count = holds(g::RationBank);
        for (const FeedBank& bank : g::Feedbanks) count += bank.Custom == kYes ? holds(bank) : 0;
        return count;
    }
    void Release(const std::string& holder) {
        for (RxMark& m : marks_)
            if (!m.gone && m.holder == holder && (!holder.empty() || m.session == session_))
                m.released = true;
    }
    // What an answer decides: a window's question settles its edits, a No to the question about the
    // session or a record lets go of what it holds.
    void Answered(const std::string& prompt, int answer) {
        const auto windows = prompts_.find(prompt);
        if (windows != prompts_.end()) {
            if (answer == ui::AnswerYes || answer == ui::AnswerNo)
                for (const std::string& window : windows->second) Settle(window, answer == ui::AnswerYes);
            return;
        }
        // Named after the record the values come from.
        if (prompt.rfind(g::FormMessages(31), 0) == 0) {
            if (answer == ui::AnswerYes) Overwritten("");
            return;
        }
        if (answer != ui::AnswerNo) return;
        if (prompt == SessionQuestion() || prompt == g::FormMessages(26)) return Release("");
        if (!removing_.empty() && prompt == removalOffer_) return Release(removing_);
        for (const std::string& question : {g::FormMessages(33), g::FormMessages(34),
                                            g::frmMain.MainMessages(1), g::frmMain.MainMessages(2)}) {
            if (prompt.size() > question.size() + 2 &&
                prompt.compare(0, question.size() + 1, question + " ") == 0)
                return Release(prompt.substr(question.size() + 1, prompt.size() - question.size() - 2));
        }
    }

    // ---- The files

    // The session, feedbank and mix files of the folder, each parsed again only when its bytes
    // changed.
    void ReadFiles() {
        std::map<std::string, RxFile> now;
        for (const auto& entry : fs::directory_iterator(g::DataFolder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".ssn" && ext != ".mix" && ext != ".fdb") continue;
            const std::string name = entry.path().filename().string();
            std::string bytes(static_cast<size_t>(fs::file_size(entry.path())), '\0');
            std::ifstream(entry.path(), std::ios::binary)
                .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            const auto known = files_.find(name);
            if (known != files_.end() && known->second.bytes == bytes) {
                now[name] = std::move(known->second);
                continue;
            }
            RxFile file;
            file.stem = entry.path().stem().string();
            file.ext = ext.substr(1);
            file.bytes = std::move(bytes);
            std::istringstream text(file.bytes);
            for (std::string line; std::getline(text, line);) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                file.lineSet.insert(line);
                if (RxIsFeedRow(line)) {
                    const std::vector<std::string> values = RxRowValues(line);
                    if (file.columns.size() < values.size()) file.columns.resize(values.size());
                    for (size_t c = 0; c < values.size(); ++c) file.columns[c].insert(values[c]);
                } else {
                    std::istringstream words(line);
                    for (std::string word; words >> word;) file.words.insert(word);
                }
                file.lines.push_back(std::move(line));
            }
            if (file.ext != "ssn") file.words.insert(file.stem);
            now[name] = std::move(file);
        }
        files_ = std::move(now);
    }
    static bool Holds(const RxFile& file, const RxMark& m) {
        switch (m.in) {
            case RxIn::KeyLine:
                return file.lineSet.count(m.key + " = " + m.text) > 0;
            case RxIn::Word:
                return file.words.count(m.text) > 0;
            case RxIn::FeedRow:
                return m.column >= 0 && size_t(m.column) < file.columns.size() &&
                       file.columns[size_t(m.column)].count(m.text) > 0;
            case RxIn::Sheet:
                return file.ext == "ssn" && RxSheetRows(file.lines, m.key) == m.text;
            case RxIn::RationNames:
                return file.ext == "ssn" && RxRationNames(file.lines) == m.text;
        }
        return false;
    }
    // The file that holds the mark, among those that can: the session's marks only a session's file.
    std::string FileHolding(const RxMark& m) const {
        for (const auto& [name, file] : files_)
            if ((!m.holder.empty() || file.ext == "ssn") && Holds(file, m)) return name;
        return "";
    }

    // ---- The checks

    // The sequence's first failure; it ends the sequence.
    void Fail(const std::string& what) {
        if (failed_) return;
        failed_ = true;
        failure_ = "seed " + std::to_string(seed_) + ": " + what;
    }
    // No file holds a value the user put back, or one no answer of the user's has kept yet.
    void CheckNothingUnkeptIsInAFile() {
        for (const RxMark& m : marks_) {
            if (m.fate == RxFate::Kept || m.copied) continue;
            for (const auto& [name, file] : files_)
                if (Holds(file, m))
                    return Fail(name + " holds " + m.what + ", which the user " +
                                (m.fate == RxFate::Declined ? "put back" : "was never asked about"));
        }
    }
    // A mark leaves memory: if the user kept it, a file holds it, or a question about it was answered No.
    void Leaves(RxMark& m) {
        m.gone = true;
        if (m.fate != RxFate::Kept || m.replaced || m.released) return;
        if (FileHolding(m).empty())
            Fail(m.what + " was kept and has gone from memory, but no file holds it and no question about " +
                 (m.holder.empty() ? "the session" : m.holder) + " was answered No");
    }
    void AfterCommand() {
        ReadFiles();
        CheckNothingUnkeptIsInAFile();
        if (sessionsClosed_ != sessionsSeen_) {
            sessionsSeen_ = sessionsClosed_;
            Note("  (the session closed)");
            for (RxMark& m : marks_)
                if (!m.gone && m.holder.empty() && m.session == session_) Leaves(m);
            ++session_;
        }
        for (RxMark& m : marks_)
            if (!m.gone && !m.holder.empty() && !Loaded(m.holder)) Leaves(m);
    }

    // ---- The user's steps in the windows

    static bool Usable(const MenuItem& item) {
        for (const MenuItem* i = &item; i; i = i->Parent)
            if (!i->Enabled || !i->Visible) return false;
        return true;
    }
    // The menu item clicked, when the user can click it.
    bool Click(const char* menu, int index) {
        const MenuItem& item = g::frmMain.Menus.Item(menu, index);
        if (!Usable(item)) {
            Note("  (" + item.Id() + " is off)");
            return false;
        }
        g::frmMain.MenuClick(item);
        return true;
    }
    template <class Form>
    Form* RightPane(const char* key) {
        return g::frmMain.ChildOnRight == key ? g::Forms.Find<Form>(key) : nullptr;
    }
    template <class Tab>
    static int TabPosition(const std::vector<Tab>& tabs, const std::string& key) {
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i].Key == key) return static_cast<int>(i) + 1;
        return 0;
    }
    // The user types over a cell and presses Enter: true when the edit was taken.
    bool TypeInto(Grid& grid, int row, int col, const std::string& text) {
        grid.Select(row, col);
        if (!grid.EditCell(row, col)) {
            Note("  (the cell opens no editor)");
            return false;
        }
        grid.UserEditText(text);
        if (grid.CommitEdit()) return true;
        grid.CancelEdit();
        Note("  refused: " + text);
        return false;
    }
    // Ration feeds 1 to n selected and dragged.
    bool DragRationRows(int n) {
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        if (!ration || n < 1 || g::RationBank.NumberFeeds < n) return false;
        Grid& rows = ration->vsgRation[0];
        rows.Select(1, 1);
        for (int r = 1; r < rows.Rows(); ++r) rows.SetIsSelected(r, r <= n);
        rows.PaintCells(1, rows.FixedCols(), n, rows.Cols() - 1, CellRole::Selected);
        return rows.OLEDrag() != 0;
    }
    int SomeRationFeeds(int most) { return std::min(g::RationBank.NumberFeeds, 1 + Below(most)); }
    // The window's question and the prompt it asks with; windows of one kind may share the text (the
    // feed window's and the feed tables' are one).
    void Register(const std::string& prompt, const std::string& window) { prompts_[prompt].insert(window); }
    bool AnyPending(const std::string& window) const {
        return std::any_of(marks_.begin(), marks_.end(),
                           [&](const RxMark& m) { return m.fate == RxFate::Pending && m.window == window; });
    }
    // OK, Cancel, or the window left open with its edits pending.
    void Leave(const std::string& window, const std::function<void()>& ok,
               const std::function<void()>& cancel) {
        switch (Below(3)) {
            case 0:
                Note("  OK");
                Settle(window, true);
                return ok();
            case 1:
                Note("  Cancel");
                Settle(window, false);
                return cancel();
            default:
                Note("  left open");
        }
    }

    // The record's feeds that are no ingredient mix, whose values the mix gives them again whenever it
    // is made again.
    static std::vector<int> PlainFeeds(const FeedBank& record) {
        std::vector<int> feeds;
        for (int i = 1; i <= record.NumberFeeds; ++i)
            if (record.Feeds(i).IsIngredientMix != kYes) feeds.push_back(i);
        return feeds;
    }
    // What the record holds of each feed's field, to find the feed an edit reached.
    static std::vector<float> ValuesOf(const FeedBank& record, float FeedValues::*field) {
        std::vector<float> values;
        for (int i = 1; i <= record.NumberFeeds; ++i) values.push_back(record.Values(i).*field);
        return values;
    }
    static int ChangedFeed(const std::vector<float>& before, const FeedBank& record,
                           float FeedValues::*field) {
        for (int i = 1; i <= record.NumberFeeds && size_t(i) <= before.size(); ++i)
            if (record.Values(i).*field != before[size_t(i - 1)]) return i;
        return 0;
    }
    // The value typed into a feed of a record (0 the ration), pending in the window.
    void MarkFeedValue(int16_t set, const std::vector<float>& before, float FeedValues::*field,
                       const char* name, const std::string& window, bool keptByNo = false) {
        const FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
        const int feed = ChangedFeed(before, record, field);
        if (feed == 0) return Note("  (no feed took it)");
        const std::string feedName = TrimBlanks(record.Feeds(feed).Name);
        RxMark m = RxNewMark(RxIn::FeedRow, "", DocNumber(record.Values(feed).*field),
                             set == 0 ? "" : record.Name, std::string(name) + " of " + feedName, window);
        int& column = columns_[name];
        if (column == 0) column = RxColumnOf(field, g::DataFolder);
        m.column = column;
        m.feed = feedName;
        m.keptByNo = keptByNo;
        Mark(m);
    }

    // ---- The commands

    void NewSession() { Click("mnuNew", 0); }
    void OpenSession() { Click("mnuOpen", 0); }
    void SaveSessionCommand() { Click("mnuSave", 0); }
    void SaveSessionAs() { Click("mnuSaveAs", 0); }
    void RemoveSession() { Click("mnuRemove", 0); }
    void OpenFeedbank() { Click("mnuOpen", 1); }
    void OpenMix() { Click("mnuOpen", 2); }
    void RemoveFeedbank() { Click("mnuRemove", 1); }
    void RemoveMix() { Click("mnuRemove", 2); }

    // File > New > Mix, and ration feeds dragged into it.
    void NewMixWithFeeds() {
        const int before = g::Feedbanks.UBound();
        if (!Click("mnuNew", 2) || g::Feedbanks.UBound() == before) return;
        const int16_t k = static_cast<int16_t>(g::Feedbanks.UBound());
        auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
        const int n = SomeRationFeeds(3);
        if (!list || !DragRationRows(n)) return Note("  (no drag)");
        list->vsgCopyFeed.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectCopy);
        if (g::Feedbanks(k).NumberFeeds == 0) return Note("  (the mix took none)");
        // What the ration's feeds held pending went along with them: the copies are the mix's own.
        for (RxMark& m : marks_)
            if (m.fate == RxFate::Pending && m.in == RxIn::FeedRow && m.holder.empty()) m.copied = true;
        const std::string& name = g::Feedbanks(k).Name;
        Mark(RxNewMark(RxIn::Word, "", name, name, "mix with " + std::to_string(n) + " ration feeds"));
    }

    // The farm's notes, the humidity, or the distance walked on the flat (in metres), in their window.
    void Misc(const std::string& view, int menuItem) {
        if (!Click("mnuCurrView", menuItem)) return;
        auto* form = RightPane<MiscForm>(winkey::kMisc);
        // A Cancel at the question of the window there may have kept it on another view.
        if (!form || form->PassViewKey() != view) return;
        Register(form->Messages(2).Msg, winkey::kMisc);
        const bool farm = view == "farm", env = view == "env";
        const std::string typed = farm  ? FreshName("Note")
                                  : env ? FreshNumber(40)
                                        : std::to_string(100 + ++serial_);
        if (!TypeInto(form->vsgMisc, farm ? 5 : env ? 1 : 5, 1, typed)) return;
        const char* key = farm ? "Notes" : env ? "CurrentHumidity" : "DistanceWalkedFlat";
        const std::string text = farm  ? typed
                                 : env ? DocNumber(g::Environment.CurrentHumidity)
                                       : DocNumber(g::Management.DistanceWalkedFlat);
        Mark(RxNewMark(RxIn::KeyLine, key, text, "", key, winkey::kMisc));
        Leave(
            winkey::kMisc, [form] { form->OkClick(); }, [form] { form->CancelClick(); });
    }
    void Farm() { Misc("farm", 1); }
    void Environment() { Misc("env", 3); }
    void Management() { Misc("mgmt", 4); }

    // The milk a day in the animal window.
    void Animal() {
        if (!Click("mnuCurrView", 2)) return;
        auto* form = RightPane<AnimalForm>(winkey::kAnimal);
        if (!form) return;
        Register(form->Messages(kMsgSaveQuestion).Msg, winkey::kAnimal);
        if (!TypeInto(form->vsgAnimal[kMilkGrid], 0, 1, FreshNumber(30))) return;
        const std::string text = DocNumber(g::Animal.MilkProduction);
        Mark(RxNewMark(RxIn::KeyLine, "MilkProduction", text, "", "MilkProduction", winkey::kAnimal));
        Leave(
            winkey::kAnimal, [form] { form->OkClick(); }, [form] { form->CancelClick(); });
    }

    // View > Feed on a ration feed: its CP typed on the protein tab.
    void FeedWindow() {
        const std::vector<int> feeds = PlainFeeds(g::RationBank);
        if (!feeds.empty())
            if (auto* ration = g::Forms.Find<RationForm>(winkey::kRation))
                ration->vsgRation[0].Select(Pick(feeds), 1);
        if (!Click("mnuCurrView", 5)) return;
        auto* form = RightPane<FeedForm>(winkey::kFeed);
        if (!form || form->LoadedFBIndx() != 0) return;
        Register(form->Messages(kFeedMsgSaveQuestion).Msg, winkey::kFeed);
        if (const int tab = TabPosition(form->Tabs, "protein")) form->TabClick(tab);
        const std::vector<float> before = ValuesOf(g::RationBank, &FeedValues::CP);
        if (!TypeInto(form->vsgFeed[1], 1, 1, FreshNumber(20))) return;
        MarkFeedValue(0, before, &FeedValues::CP, "CP", winkey::kFeed);
        Leave(
            winkey::kFeed, [form] { form->OkClick(); }, [form] { form->CancelClick(); });
    }

    // The feed tables' feed sets that the test picks: their positions in the feed set box.
    static std::vector<int> FeedSets(const TablesForm& tables, const std::function<bool(int16_t set)>& pick) {
        std::vector<int> items;
        for (size_t i = 0; i < tables.ComboFeedSets.size(); ++i)
            if (pick(tables.ComboFeedSets[i])) items.push_back(static_cast<int>(i));
        return items;
    }
    TablesForm* FeedTablesShown() {
        if (!Click("mnuCurrView", 6)) return nullptr;
        auto* tables = RightPane<TablesForm>(winkey::kTables);
        if (!tables || tables->PassViewKey() != "dict") return nullptr;
        Register(tables->Messages(16).Msg, winkey::kTables);
        return tables;
    }

    // View > Feed Tables: a CP typed for a feed of the ration or of a feedbank or mix of the user's.
    void FeedTables() {
        TablesForm* tables = FeedTablesShown();
        if (!tables) return;
        const std::vector<int> items = FeedSets(*tables, [](int16_t set) {
            const FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
            return record.NumberFeeds > 0 && (set == 0 || record.Custom == kYes);
        });
        if (items.empty()) return Note("  (no feeds of the user's to edit)");
        const int item = Pick(items);
        const int16_t set = tables->ComboFeedSets[size_t(item)];
        tables->ComboClick(item);
        if (tables->ShownFeedBank != set) return Note("  (the feed set did not change)");
        FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
        Note("  feed set " + (set == 0 ? std::string("Ration") : record.Name));
        Grid& table = tables->vsgTab[1];
        int cp = 0;
        for (int col = 1; col < table.Cols() && cp == 0; ++col)
            if (table.TextMatrix(0, col) == "CP") cp = col;
        if (cp == 0) return Note("  (no CP column)");
        const std::vector<float> before = ValuesOf(record, &FeedValues::CP);
        const std::vector<int> feeds = PlainFeeds(record);
        if (feeds.empty()) return Note("  (no feed of its own values)");
        if (!TypeInto(table, Pick(feeds), cp, FreshNumber(20))) return;
        MarkFeedValue(set, before, &FeedValues::CP, "CP", winkey::kTables);
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }

    // View > Feed Tables: library feeds dragged into the ration.
    void LibraryFeedsIntoRation() {
        TablesForm* tables = FeedTablesShown();
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        if (!tables || !ration) return;
        const std::vector<int> items = FeedSets(*tables, [](int16_t set) {
            return set != 0 && g::Feedbanks(set).Custom != kYes && g::Feedbanks(set).NumberFeeds >= 3;
        });
        if (items.empty()) return Note("  (no library feedbank)");
        tables->ComboClick(Pick(items));
        const FeedBank& library = g::Feedbanks(tables->ShownFeedBank);
        Grid& table = tables->vsgTab[1];
        const int n = 1 + Below(3), first = 1 + Below(library.NumberFeeds - n + 1);
        Note("  " + std::to_string(n) + " feeds of " + library.Name + " from feed " + std::to_string(first));
        table.Select(first, 1);
        for (int r = 1; r < table.Rows(); ++r) table.SetIsSelected(r, r >= first && r < first + n);
        table.SelChange();
        if (table.OLEDrag() == 0) return Note("  (no drag)");
        const int had = g::RationBank.NumberFeeds;
        ration->vsgRation[0].UserDragDrop(MouseLeft, 0, 0, 0, had + 1, 0, DropEffectCopy);
        if (g::RationBank.NumberFeeds == had) return Note("  (the ration took none)");
        // Should the drop count as one of the view's edits, its OK keeps them all.
        if (tables->ViewEdited()) {
            Note("  OK");
            Settle(winkey::kTables, true);
            tables->ButtonClick(0);
        }
        std::string names;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            names += TrimBlanks(g::RationBank.Feeds(i).Name) + "\n";
        RxMark m = RxNewMark(RxIn::RationNames, "", names, "", "ration's feeds");
        m.what = "the ration's feeds (" + std::to_string(g::RationBank.NumberFeeds) + ")";
        Mark(m);
    }

    // View > Constants: the efficiency of protein use for milk.
    void Constants() {
        if (!Click("mnuCurrView", 0)) return;
        auto* tables = RightPane<TablesForm>(winkey::kTables);
        if (!tables || tables->PassViewKey() != "constants") return;
        Register(tables->Messages(2).Msg, winkey::kTables);
        if (const int tab = TabPosition(tables->Tabs, "meteff")) tables->TabClick(tab);
        if (tables->PassTabKey() != "meteff") return Note("  (no tab of efficiencies)");
        if (!TypeInto(tables->vsgTab[1], 3, 1, FreshNumber(50))) return;
        const std::string text = DocNumber(g::UserParameters.LactationProteinFactor);
        Mark(RxNewMark(RxIn::KeyLine, "LactationProteinFactor", text, "", "LactationProteinFactor",
                       winkey::kTables));
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }

    // Action > Make Mixes: ration feeds dropped in, the first mix named; or the first feed's share
    // typed, the rest going to the second mix, and both named.
    void MakeMixes() {
        if (!Click("mnuActionMix", 2)) return;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "makemix") return;
        // A Cancel at the question of the one open kept it, its mixes named already.
        if (AnyPending(winkey::kDialog)) return;
        Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
        if (!DragRationRows(SomeRationFeeds(3))) return Note("  (no drag)");
        Grid& grid = dialog->vsgDialog[0];
        grid.UserDragDrop(MouseLeft, 0, 0, 0, 1, 0, DropEffectCopy);
        const int mixes = Chance(2) && TypeInto(grid, 1, 1, std::to_string(40 + 10 * Below(4))) ? 2 : 1;
        for (int column = 1; column <= mixes; ++column) {
            const std::string name = FreshName("Made");
            if (!TypeInto(grid, 0, column, name) || !Loaded(name)) return Note("  (no mix of that name)");
            Mark(RxNewMark(RxIn::Word, "", name, name, "mix made", winkey::kDialog));
        }
        Leave(
            winkey::kDialog, [dialog] { dialog->ButtonClick(DialogClick::OK); },
            [dialog] { dialog->ButtonClick(DialogClick::Cancel); });
    }

    // Action > Optimize: a feed's price typed, then Cancel, which keeps prices, or left open.
    void OptimiserPrice() {
        if (!Click("mnuActionOptimize", 0)) return;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "znrptopt") return;
        Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
        if (const int tab = TabPosition(dialog->Tabs, "ingredients")) dialog->TabClick(tab);
        const std::vector<float> before = ValuesOf(g::RationBank, &FeedValues::UnitPrice);
        if (!TypeInto(dialog->vsgDialog[0], 1 + Below(g::RationBank.NumberFeeds), 1, FreshNumber(300)))
            return;
        MarkFeedValue(0, before, &FeedValues::UnitPrice, "price", winkey::kDialog, true);
        if (Chance(2)) return Note("  left open");
        Note("  Cancel");
        Settle(winkey::kDialog, false);
        dialog->ButtonClick(DialogClick::Cancel);
    }

    // Action > Optimize: the second nutrient's minimum typed, then Cancel, which reads the bounds
    // back, or left open.
    void OptimiserBound() {
        if (!Click("mnuActionOptimize", 0)) return;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "znrptopt") return;
        Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
        if (const int tab = TabPosition(dialog->Tabs, "nutrients")) dialog->TabClick(tab);
        if (dialog->PassTabKey() != "nutrients") return Note("  (no tab of nutrients)");
        if (!TypeInto(dialog->vsgDialog[0], 2, 2, FreshNumber(0))) return;
        const std::string text = DocNumber(g::OptimizerSettings.NLConstraints[1].MinPercent);
        Mark(RxNewMark(RxIn::KeyLine, "minPercent[2]", text, "", "minPercent[2]", winkey::kDialog));
        if (Chance(2)) return Note("  left open");
        Note("  Cancel");
        Settle(winkey::kDialog, false);
        dialog->ButtonClick(DialogClick::Cancel);
    }

    // View > Results: a sheet's rows rounded in the rounding dialog, or sorted by a heading.
    void Sheet() {
        if (!Click("mnuCurrView", 7)) return;
        auto* tables = RightPane<TablesForm>(winkey::kTables);
        if (!tables || tables->PassViewKey() != "reports") return;
        const bool feeding = Chance(2);
        const std::string tab = feeding ? "feeding" : "batchmix";
        if (const int position = TabPosition(tables->Tabs, tab)) tables->TabClick(position);
        if (tables->PassTabKey() != tab) return Note("  (no such sheet)");
        BatchSheet& sheet = feeding ? g::FeedingSheet : g::BatchMixSheet;
        Grid& table = tables->vsgTab[1];
        if (sheet.Count == 0) {
            Note("  ration feeds dropped on the " + tab + " sheet");
            if (!DragRationRows(SomeRationFeeds(4))) return Note("  (no drag)");
            table.UserDragDrop(MouseLeft, 0, 0, 0, table.FixedRows(), 1, DropEffectCopy);
        }
        if (sheet.Count == 0) return Note("  (the sheet took none)");
        const std::string before = SheetRows(sheet);
        if (Chance(2)) {
            const int row = table.FixedRows() + Below(sheet.Count);
            Note("  " + tab + " row " + std::to_string(row) + " rounded");
            for (int r = 0; r < table.Rows(); ++r) table.SetIsSelected(r, r == row);
            table.Select(row, 1);
            tables->ButtonClick(2);
        } else {
            const int col = 1 + Below(std::min(3, table.Cols() - 1));
            Note("  " + tab + " sorted by column " + std::to_string(col));
            table.UserSortByColumn(col);
        }
        const std::string after = SheetRows(sheet);
        if (after == before) return;
        RxMark m = RxNewMark(RxIn::Sheet, feeding ? "[FeedingSheet]" : "[BatchMix]", after, "", tab);
        m.what =
            "the " + tab + " sheet's rows (" + std::to_string(sheet.Count) + ", their rounding and order)";
        Mark(m);
    }
    static std::string SheetRows(const BatchSheet& sheet) {
        std::string rows;
        for (int i = 1; i <= sheet.Entries.UBound(); ++i)
            rows += sheet.Entries(i).Name + "\t" + DocInteger(sheet.Entries(i).Decimals) + "\n";
        return rows;
    }

    // View > Animal while the animal window cannot be made: the dispatcher's error box, and the
    // session stays open all the same.
    void FailingView() {
        WindowMakers failing = makers_;
        failing[winkey::kAnimal] = WindowRow([]() -> std::unique_ptr<ChildWindow> {
            throw RunTimeError(errDeviceIO, "The window could not be made");
        });
        g::Forms.SetMakers(failing);
        Click("mnuCurrView", 2);
        g::Forms.SetMakers(makers_);
    }

    WindowMakers makers_;
    std::string trace_;
    std::mt19937 engine_;
    uint32_t seed_ = 0;
    int serial_ = 0;
    bool final_ = false;
    bool failed_ = false;
    std::string failure_;
    int session_ = 0;
    int sessionsClosed_ = 0, sessionsSeen_ = 0;
    std::vector<RxMark> marks_;
    std::map<std::string, std::set<std::string>> prompts_;
    std::map<std::string, RxFile> files_;
    // The feed row's column of each value typed, found once.
    std::map<std::string, int> columns_;
    std::string removing_, removalOffer_;
    User user_{*this};
    Host host_{*this};

    static const std::vector<Command>& Commands() {
        static const std::vector<Command> commands = {
            {"File > New > Session", &RandomExitSequences::NewSession, 2},
            {"File > Open > Session", &RandomExitSequences::OpenSession, 2},
            {"File > Save", &RandomExitSequences::SaveSessionCommand, 4},
            {"File > Save As", &RandomExitSequences::SaveSessionAs, 4},
            {"File > Remove > Session", &RandomExitSequences::RemoveSession, 1},
            {"File > Open > Feedbank", &RandomExitSequences::OpenFeedbank, 1},
            {"File > Open > Mix", &RandomExitSequences::OpenMix, 1},
            {"File > Remove > Feedbank", &RandomExitSequences::RemoveFeedbank, 1},
            {"File > Remove > Mix", &RandomExitSequences::RemoveMix, 1},
            {"File > New > Mix, with ration feeds", &RandomExitSequences::NewMixWithFeeds, 3},
            {"View > Farm: notes", &RandomExitSequences::Farm, 2},
            {"View > Environment: humidity", &RandomExitSequences::Environment, 2},
            {"View > Management: distance walked", &RandomExitSequences::Management, 2},
            {"View > Animal: milk", &RandomExitSequences::Animal, 2},
            {"View > Feed: CP", &RandomExitSequences::FeedWindow, 2},
            {"View > Feed Tables: CP", &RandomExitSequences::FeedTables, 3},
            {"View > Feed Tables: library feeds into the ration",
             &RandomExitSequences::LibraryFeedsIntoRation, 2},
            {"View > Constants: an efficiency", &RandomExitSequences::Constants, 2},
            {"Action > Make Mixes", &RandomExitSequences::MakeMixes, 2},
            {"Action > Optimize: a price", &RandomExitSequences::OptimiserPrice, 2},
            {"Action > Optimize: a nutrient's bound", &RandomExitSequences::OptimiserBound, 1},
            {"View > Results: a sheet rounded or sorted", &RandomExitSequences::Sheet, 2},
            {"View > Animal, its window failing to open", &RandomExitSequences::FailingView, 1},
        };
        return commands;
    }

    // Sequence `seed`: a few commands drawn by their weights, then the exit until it goes through (from
    // the third try on, answered with no Cancel), then the check of everything that leaves memory.
    void RunSequence(uint32_t seed) {
        seed_ = seed;
        trace_.clear();
        serial_ = 0;
        final_ = failed_ = false;
        session_ = sessionsClosed_ = sessionsSeen_ = 0;
        marks_.clear();
        prompts_.clear();
        files_.clear();
        removing_.clear();
        engine_.seed(seed);
        removalOffer_ = DictionaryMessages({SelectForm::kRemoveForm})(0).Msg;
        const std::vector<Command>& commands = Commands();
        int total = 0;
        for (const Command& c : commands) total += c.weight;
        ReadFiles();
        const int steps = 4 + Below(14);
        for (int step = 0; step < steps && !failed_; ++step) {
            int pick = Below(total);
            size_t i = 0;
            while (pick >= commands[i].weight) pick -= commands[i++].weight;
            Note(commands[i].name);
            try {
                (this->*commands[i].run)();
            } catch (const std::exception& error) {
                return Fail(std::string(commands[i].name) + " threw: " + error.what());
            }
            AfterCommand();
        }
        bool closed = false;
        for (int attempt = 0; attempt < 6 && !closed && !failed_; ++attempt) {
            final_ = attempt >= 2;
            Note(final_ ? "File > Exit, to go through" : "File > Exit");
            try {
                closed = Exit() == UnloadAnswer::Close;
            } catch (const std::exception& error) {
                return Fail(std::string("the exit threw: ") + error.what());
            }
            AfterCommand();
        }
        if (failed_) return;
        if (!closed) return Fail("the exit never went through");
        Note("(the program has ended)");
        for (RxMark& m : marks_)
            if (!m.gone) Leaves(m);
    }
};

// Each sequence starts from a session of its own, the fixture set up afresh. The first failures
// show their steps. KESTROVA_RANDOM_EXIT_SEEDS=n runs sequence n alone, =n-m those from n to m.
TEST_F(RandomExitSequences, EveryKeptChangeIsInAFileOrDeclinedAndNoFileHoldsADeclinedOne) {
    uint32_t first = 1, last = 300;
    if (const char* seeds = std::getenv("KESTROVA_RANDOM_EXIT_SEEDS")) {
        char* rest = nullptr;
        first = last = static_cast<uint32_t>(std::strtoul(seeds, &rest, 10));
        if (*rest == '-') last = static_cast<uint32_t>(std::strtoul(rest + 1, nullptr, 10));
    }
    int shown = 0;
    std::string others;
    for (uint32_t seed = first; seed <= last; ++seed) {
        if (seed != first) {
            TearDown();
            SetUp();
        }
        RunSequence(seed);
        if (!failed_) continue;
        if (shown++ < 3)
            ADD_FAILURE() << failure_ << "\nThe steps, answers and marks:\n" << trace_;
        else
            others += failure_ + "\n";
    }
    if (!others.empty()) ADD_FAILURE() << "Other sequences that failed:\n" << others;
}

}  // namespace
}  // namespace feedstest
