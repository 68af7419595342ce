// Random sequences of the user's commands, each ending in the exit, over the real windows,
// dispatcher, check-lists, session writer and store, every question answered at random: every
// change the user kept is in a file by the time it leaves memory, or a question about it was
// answered No; no file ever holds a value that the user put back or that no question let through.
// Windows are often left holding their edits while the ration window, the feedbank and mix window,
// the units and basis boxes or another command change the same records: a window's No or Cancel
// puts back only what it changed itself. A value is often left in its cell editor while the user
// presses on another grid, chooses a command, types in a second editor or switches the units, or
// presses its own window's Cancel; feeds are cut in one window and pasted in another, sorted in
// two, deleted in the feed tables while the ration window changes them, exported twice from a mix,
// mixed into ingredient mixes whose names plain feeds then take, and copied into new mixes whose
// edits are offered to the feeds they came from. After every command and every OK or Cancel, every
// feed in memory holds an identity of its own; memory holds each value the user kept, wherever it
// was kept, and none the user put back or cancelled; each value typed is on the feed it was typed
// for (by identity), or on one that came by it rightly, never on another feed; every offer of a
// feed that waits for it comes wherever a feed of its name does not wait; a file a save wrote holds
// what memory holds of the records it takes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <unordered_set>

#include "dialogs/dialog_form.h"
#include "dialogs/mixing_views.h"
#include "documents/doc_values.h"
#include "documents/feed_rows.h"
#include "exit_test_support.h"
#include "inputs/animal_form.h"
#include "inputs/animal_rules.h"
#include "inputs/misc_rules.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "random_exit_feeds.h"
#include "random_exit_marks.h"
#include "shell/menu_state.h"
#include "shell/session_closing.h"
#include "tables/options_form.h"

namespace feedstest {
namespace {

namespace fs = std::filesystem;

class RandomExitSequences : public ExitTest {
protected:
    // ---- The user at the boxes, file dialogs and modal windows: every answer from the generator.
    class User : public ui::UIServices {
    public:
        explicit User(RandomExitSequences& t) : t_(t) {}
        int MsgBox(const std::string& prompt, int style, const std::string&) override {
            const int answer = t_.Answer(prompt, style);
            ++t_.boxes_;
            t_.prompted_.push_back(prompt);
            t_.answers_.push_back(answer);
            t_.Note("  box \"" + prompt + "\": " + AnswerName(answer));
            t_.Answered(prompt, answer);
            return answer;
        }
        std::string InputBox(const std::string& prompt, const std::string&, const std::string&) override {
            if (!t_.calculationParameter_.empty() && prompt == g::frmMain.MainMessages(3)) {
                t_.Note("  input \"" + prompt + "\": " + t_.calculationParameter_);
                return t_.calculationParameter_;
            }
            const std::string name = t_.Chance(8) && !t_.final_ ? "" : t_.FreshName("Mix");
            t_.Note("  input \"" + prompt + "\": \"" + name + "\"");
            return name;
        }
        ui::FileDialogResult ShowOpen(const ui::FileDialogRequest& request) override {
            const std::string name = t_.PickFileToOpen(Kind(request));
            if (!name.empty()) t_.opened_ = name;
            return Answer(request, name, "open");
        }
        ui::FileDialogResult ShowSave(const ui::FileDialogRequest& request) override {
            const std::string name = t_.PickFileToSave(Kind(request), request.FileName);
            if (!name.empty()) (Kind(request) == "ssn" ? t_.sessionSavedAs_ : t_.recordSavedAs_) = name;
            return Answer(request, name, "save");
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
            if (window.Key() == winkey::kRation) {
                ++t_.sessionsClosed_;
                t_.SessionClosing();
            }
            // Its OK or Cancel settles what it holds as it goes.
            if (window.Key() == t_.pressing_) return;
            // A change of feeds the window holds is asked about before it goes.
            for (const RxMark& m : t_.marks_)
                if (m.fate == RxFate::Pending && m.in == RxIn::FeedNames && m.window == window.Key() &&
                    !m.gone)
                    t_.Fail("the " + window.Key() + " window went without a question about " + m.what);
            // What a window held unasked when it went is no longer any window's to settle, nor is
            // it known whether its feeds wait.
            for (RxMark& m : t_.marks_) {
                if (m.fate != RxFate::Pending || m.window != window.Key()) continue;
                m.window.clear();
                if (Waits(m) && t_.WaitOf(m.identity) != m.waitBefore)
                    t_.SetWait(m.identity, RxWait::Unknown);
            }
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
        // What each save of the session wrote, as memory held it then, for the check of a reopen.
        ListenToDocuments([this](const DocumentEvent& event) {
            if (event.What == DocumentEvent::SessionSaved) SessionSaved();
        });
        // The menus and the units and basis boxes as an opened session leaves them; the fixture's
        // session was made without a command.
        g::frmMain.PrepareUnitsAndBasisBoxes();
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

    // A number below n. A step draws only from a choice it has: one without any is a fault of the
    // step, said, never a division by zero.
    int Below(int n) {
        if (n <= 0) {
            Fail("a step of the test drew from an empty choice (after: " + LastNote() + ")");
            return 0;
        }
        return static_cast<int>(engine_() % static_cast<uint32_t>(n));
    }
    bool Chance(int n) { return Below(n) == 0; }
    template <class T>
    const T& Pick(const std::vector<T>& among) {
        static const T none{};
        if (among.empty()) {
            Below(0);
            return none;
        }
        return among[static_cast<size_t>(Below(static_cast<int>(among.size())))];
    }
    std::string LastNote() const {
        const size_t end = trace_.empty() ? 0 : trace_.size() - 1;
        const size_t start = trace_.rfind('\n', end == 0 ? 0 : end - 1);
        return trace_.substr(start == std::string::npos ? 0 : start + 1,
                             end - (start == std::string::npos ? 0 : start + 1));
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
        if (!openNext_.empty() && fs::path(openNext_).extension() == "." + kind) return openNext_;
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
    // Two loaded records of one name (a mix the user kept at its session's close, beside the one the
    // next session brought): the ledger tells records by their names, and follows neither.
    static bool TwoOfTheName(const std::string& name) {
        return !name.empty() &&
               std::count_if(g::Feedbanks.begin(), g::Feedbanks.end(), [&](const FeedBank& b) { return b.Name == name; }) > 1;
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
            // The mixes of the user's that the session does not hold start unticked in the list of
            // mixes to keep, and one ticked joins the session as a copy: a second record of its name.
            // The ledger tells records by their names, so those stay unticked (the join and its
            // copies' identities have tests of their own).
            const std::vector<int> ticked = ShownRows(list, true),
                                   unticked = list.Request().FBType == fbtype::kMix ? std::vector<int>()
                                                                                    : ShownRows(list, false);
            if (!ticked.empty() && Chance(2)) Tick(list, Pick(ticked));
            if (!unticked.empty() && Chance(3)) Tick(list, Pick(unticked));
        } else {
            std::vector<int> rows = ShownRows(list, false);
            // A step that removes a record of its own choice ticks that one.
            if (job == CheckListJob::Remove && !removeNext_.empty())
                rows.erase(std::remove_if(rows.begin(), rows.end(),
                                          [&](int r) { return list.Row(r).Name != removeNext_; }),
                           rows.end());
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
            // The ingredient mixes the list to keep leaves unticked go, their feeds plain ones: at
            // once or as the file is written.
            const bool ingredientMixes =
                job == CheckListJob::Save && list.Request().FBType == fbtype::kIngMix;
            std::vector<std::string> dropped;
            if (ingredientMixes)
                for (int r : ShownRows(list, false)) dropped.push_back(list.Row(r).Name);
            list.OkClick();
            for (RxMark& m : marks_)
                if (ingredientMixes && !m.gone && !m.replaced && m.in == RxIn::IngMix &&
                    (Probe(m) == InMemory::Lacks ||
                     std::any_of(dropped.begin(), dropped.end(),
                                 [&](const std::string& name) { return SameName(name, m.feed); })))
                    m.replaced = true;
        }
        if (g::Forms.Find(winkey::kSelect) == &list) {
            Note("  list: still open, Cancel");
            list.CancelClick();
        }
    }

    // ---- The ledger of marks

    void Mark(RxMark mark) {
        mark.session = session_;
        if (TwoOfTheName(mark.holder)) return Note("  (" + mark.what + ": two records of that name, not followed)");
        Note("  mark " + mark.what + (mark.fate == RxFate::Pending ? " (pending)" : " (kept)"));
        marks_.push_back(std::move(mark));
        if (marks_.back().fate == RxFate::Kept) {
            marks_.back().keptAt = step_;
            Replace(marks_.back());
        }
    }
    // A kept mark replaces the earlier kept ones of its field; a feed's value, those of every feed of
    // its name, which may have taken it as same-named feeds do, and those of its own feed. A feedbank or mix
    // outlives the session it was made in: its marks of an earlier session are replaced too.
    void Replace(const RxMark& kept) {
        const bool anyHolder = kept.in == RxIn::FeedRow;
        // A value of the feed it was typed for, whatever name the feed had then.
        const auto sameFeed = [&](const RxMark& m) {
            return kept.identity != 0 && m.identity == kept.identity && m.in == kept.in &&
                   m.member == kept.member;
        };
        for (RxMark& m : marks_)
            if (&m != &kept && !m.gone && m.fate == RxFate::Kept &&
                ((m.field == kept.field && (anyHolder || SameHolder(m, kept))) || sameFeed(m)))
                m.replaced = true;
    }
    static bool SameHolder(const RxMark& a, const RxMark& b) {
        return a.holder == b.holder && (!a.holder.empty() || a.session == b.session);
    }
    // The window's OK or its question's Yes keeps what it holds; its Cancel or No puts it back: only
    // what that window changed, whatever another window changed meanwhile.
    void Settle(const std::string& window, bool keep) {
        // A value put back takes its feed's wait back to what it was before the first of them; a
        // price the optimiser keeps still waits.
        for (size_t i = marks_.size(); i-- > 0;) {
            const RxMark& m = marks_[i];
            if (!keep && !m.keptByNo && !m.gone && m.fate == RxFate::Pending && m.window == window &&
                Waits(m))
                SetWait(m.identity, m.waitBefore);
        }
        for (const RxMark& m : marks_)
            if (!keep && m.keptByNo && !m.gone && m.fate == RxFate::Pending && m.window == window &&
                m.in == RxIn::FeedRow)
                SetWait(m.identity, RxWait::Waits);
        for (size_t i = 0; i < marks_.size(); ++i) {
            RxMark& m = marks_[i];
            if (m.gone || m.fate != RxFate::Pending || m.window != window) continue;
            m.fate = keep || m.keptByNo ? RxFate::Kept : RxFate::Declined;
            if (m.in == RxIn::FeedNames) {
                SettleFeedList(i);
            } else if (m.fate == RxFate::Kept) {
                m.keptAt = step_;
                // One copied over while its window held it replaces nothing.
                if (!m.replaced) Replace(m);
                // A value of a feed that another window deleted meanwhile went with it.
                if (Probe(m) == InMemory::NoFeed) m.replaced = true;
            }
        }
    }
    // A change of a record's feeds that its window settled. Kept, it is what the record holds, unless
    // another window changed the record's feeds since: then that later list is. Put back, the record
    // holds the list before it again; unless another window changed the feeds, or their values,
    // since: then the ledger no longer knows which feeds the record holds, only that no feed the
    // window did not touch went.
    // A kept change of the feeds of the holder of the change `i`, after it.
    bool ListChangedSince(size_t i) const {
        const RxMark& p = marks_[i];
        for (size_t k = i + 1; k < marks_.size(); ++k) {
            const RxMark& m = marks_[k];
            if (m.in == RxIn::FeedNames && !m.gone && !m.replaced && m.fate == RxFate::Kept &&
                SameHolder(m, p))
                return true;
        }
        return false;
    }
    // A kept amount or value of a feed of the holder of the change `i`, by another window, after it.
    bool ValuesChangedSince(size_t i) const {
        const RxMark& p = marks_[i];
        if (p.valuesChangedSince) return true;
        for (size_t k = i + 1; k < marks_.size(); ++k) {
            const RxMark& m = marks_[k];
            if (!m.gone && m.fate == RxFate::Kept && m.window != p.window && SameHolder(m, p) &&
                (m.in == RxIn::Amount || m.in == RxIn::FeedRow))
                return true;
        }
        return false;
    }
    void SettleFeedList(size_t i) {
        RxMark& p = marks_[i];
        const auto kept = [&](const RxMark& m) {
            return &m != &p && m.in == RxIn::FeedNames && !m.gone && !m.replaced && m.fate == RxFate::Kept &&
                   SameHolder(m, p);
        };
        bool later = false;
        for (size_t k = i + 1; k < marks_.size(); ++k) later = later || kept(marks_[k]);
        if (p.fate == RxFate::Kept) {
            p.keptAt = step_;
            // A value of a feed that the change took away went with it, and the ingredient mix of a
            // line it took away.
            for (RxMark& m : marks_)
                if (!m.gone && (m.in == RxIn::Amount || m.in == RxIn::FeedRow || m.in == RxIn::IngMix) &&
                    SameHolder(m, p) && Probe(m) == InMemory::NoFeed)
                    m.replaced = true;
            if (later) p.replaced = true;
            for (size_t k = 0; k < i && !later; ++k)
                if (kept(marks_[k])) marks_[k].replaced = true;
            return;
        }
        // A feed the window brought in that another window changed since (an amount, a value, the
        // list it is in) stays through the put-back, and so does the rest of that move, in the list
        // it came from too: which feeds the records hold the ledger no longer knows.
        later = later || ValuesChangedSince(i);
        for (size_t k = 0; k < marks_.size() && !later && p.group != 0; ++k)
            if (k != i && marks_[k].group == p.group && !marks_[k].gone)
                later = ValuesChangedSince(k) || ListChangedSince(k);
        // A sort put back leaves the order another window made since, and every feed where it is;
        // but where that window's order is the one the sort made, the put-back finds its own order
        // and may take it back: which order the record holds the ledger no longer knows.
        bool sameOrder = false;
        for (size_t k = i + 1; k < marks_.size() && p.orderOnly; ++k)
            sameOrder = sameOrder || (kept(marks_[k]) && marks_[k].ordered && marks_[k].text == p.text);
        if ((later && !p.orderOnly) || sameOrder)
            for (RxMark& m : marks_)
                if (kept(m)) m.replaced = true;
    }
    // The user let the feeds of a name take another feed's values from the list of same-named
    // feeds: those ticked take them whatever they held, a value still waiting for its own offer too,
    // and a mix made of one is made again; which of them were ticked the ledger does not follow.
    // What a window still holds went along.
    void Overwritten(const std::string& feed) {
        for (RxMark& m : marks_) {
            if (m.gone || m.in != RxIn::FeedRow || m.feed != feed) continue;
            if (m.fate == RxFate::Pending) m.copied = true;
            m.replaced = true;
        }
        const std::string key = MatchKey(feed);
        ForEveryFeedOffersReach([&](const FeedBank& record, int i) {
            const int32_t identity = record.Feeds(i).Identity;
            if (MatchKey(record.Feeds(i).Name) != key) return;
            if (WaitOf(identity) == RxWait::Waits) SetWait(identity, RxWait::Unknown);
            if (const int32_t line = LineOfMix(record)) GoneOver(line);
        });
    }
    bool IsHeldBy(const RxMark& m, const std::string& holder) const {
        return m.holder == holder && (!holder.empty() || m.session == session_);
    }

    // ---- The offers to same-named feeds
    //
    // A feed waits while it holds a value typed for it (in the feed tables or the feed window, a
    // price in the optimiser) that has not yet been offered to the feeds of its name. Its wait ends
    // once its offer was put to the user, whatever the answer, or once its offer found no feed of
    // its name at all; a feed made by a copy, by Mix Ingredients or read from a file does not wait.
    // An offer passes over a feed that waits and copies over none; every other feed of the name
    // takes it. The ledger knows a feed's wait by its identity: none (not in the map), waiting, or
    // unknown where the steps leave it open (the user ticked feeds in the list of same-named feeds,
    // a window went with a value it held unasked).
    RxWait WaitOf(int32_t identity) const {
        const auto at = waits_.find(identity);
        return at == waits_.end() ? RxWait::Free : at->second;
    }
    // A value typed for a feed, or a name typed for it in the feed tables or the feed window: its
    // feed waits for its offer while a window holds it.
    static bool Waits(const RxMark& m) {
        return m.identity != 0 && (m.in == RxIn::FeedRow || m.in == RxIn::FeedNames);
    }
    void SetWait(int32_t identity, RxWait wait) {
        if (wait != RxWait::Free) {
            waits_[identity] = wait;
            return;
        }
        waits_.erase(identity);
        // A wait that ended meets no other.
        std::erase_if(passedOver_, [identity](const auto& pair) {
            return pair.first == identity || pair.second == identity;
        });
    }
    // Every feed an offer may reach: the ration's, those of the user's feedbanks and mixes, and those
    // of the ingredient mixes a line of theirs stands for; those the working database holds, where
    // the offers look for them (an ingredient mix pasted with its line is stored only with its owner).
    static void ForEveryFeedOffersReach(const std::function<void(const FeedBank& record, int feed)>& visit) {
        ForEveryFeedOfTheUser([&](const FeedBank& record, int i) {
            if (record.ID != 0) visit(record, i);
        });
        for (const FeedBank& mix : g::IngMixBanks) {
            if (mix.ID == 0 || !StandsFor(mix)) continue;
            for (int i = 1; i <= mix.NumberFeeds; ++i) visit(mix, i);
        }
    }
    // A line of the ingredient mix's owner stands for it.
    static bool StandsFor(const FeedBank& mix) {
        const auto holds = [&mix](const FeedBank& owner) {
            if (owner.ID != mix.ParentID) return false;
            for (int i = 1; i <= owner.NumberFeeds; ++i)
                if (owner.Feeds(i).IsIngredientMix == kYes && SameName(owner.Feeds(i).Name, mix.Name))
                    return true;
            return false;
        };
        return holds(g::RationBank) || std::any_of(g::Feedbanks.begin(), g::Feedbanks.end(), holds);
    }
    // A feed as the offers of one OK find it.
    struct OfferFeed {
        const FeedBank* record = nullptr;  // while the OK runs: it tells the records apart
        std::string set, name, key;
        int32_t identity = 0;
        // Marked changed: the spread offers only such feeds, which tells which of two feeds of one
        // name an offer was about.
        bool changed = false;
    };
    struct Prompt {
        bool general = false;
        std::string key;  // the feed an offer of its own names
        bool yes = false;
    };
    // An OK (or a Yes to a window's question) that spreads its records' edits: the feeds as they
    // were before it, and each record it spreads or may spread, in the order it spreads them, with
    // the offers that came from it.
    struct Spreading {
        std::string record;  // "" the ration, else the name of the feedbank or mix
        const FeedBank* at = nullptr;
        bool certain = false;
        std::vector<Prompt> prompts;
        bool done = false;
    };
    struct SpreadWatch {
        std::string by;
        std::vector<OfferFeed> feeds;
        std::vector<Spreading> records;
    };
    // The OK of `by` is about to spread the records named (the ration ""), those first, and may
    // spread the user's others.
    void SpreadsComing(const std::string& by, const std::vector<std::string>& certain) {
        SpreadsDone();
        SpreadWatch watch;
        watch.by = by;
        ForEveryFeedOffersReach([&](const FeedBank& record, int i) {
            watch.feeds.push_back({&record, RxSetName(record), TrimBlanks(record.Feeds(i).Name),
                                   MatchKey(record.Feeds(i).Name), record.Feeds(i).Identity,
                                   record.Feeds(i).Changed == kYes});
            offeredFeeds_[watch.feeds.back().identity].emplace(&record, watch.feeds.back().key);
        });
        std::vector<std::string> holders = certain;
        holders.push_back("");
        for (const FeedBank& bank : g::Feedbanks)
            if (bank.Custom == kYes) holders.push_back(bank.Name);
        for (const std::string& holder : holders) {
            const bool first = std::none_of(watch.records.begin(), watch.records.end(),
                                            [&](const Spreading& r) { return r.record == holder; });
            const FeedBank* record = Record(holder);
            if (!first || !record) continue;
            const bool sure = std::find(certain.begin(), certain.end(), holder) != certain.end();
            watch.records.push_back({holder, record, sure, {}, false});
        }
        watch_ = std::move(watch);
    }
    // The record's feeds that wait or may wait, in their order; the feeds of a feed's name in the
    // other records.
    std::vector<const OfferFeed*> Candidates(const Spreading& r) const {
        std::vector<const OfferFeed*> feeds;
        for (const OfferFeed& f : watch_->feeds)
            if (f.record == r.at && WaitOf(f.identity) != RxWait::Free) feeds.push_back(&f);
        return feeds;
    }
    std::vector<const OfferFeed*> Targets(const OfferFeed& c) const {
        std::vector<const OfferFeed*> feeds;
        for (const OfferFeed& f : watch_->feeds)
            if (f.record != c.record && f.key == c.key) feeds.push_back(&f);
        return feeds;
    }
    // An offer came: from the record its last line names.
    void OfferCame(const std::optional<std::string>& source, const Prompt& prompt) {
        if (!watch_) SpreadsComing("a command", {});
        const std::string record = source.value_or("?");
        auto r = std::find_if(watch_->records.begin(), watch_->records.end(),
                              [&](const Spreading& s) { return s.record == record; });
        if (r == watch_->records.end()) {
            Note("  (an offer from a record the ledger does not know: " + record + ")");
            return;
        }
        // The records with offers before it are through.
        for (Spreading& other : watch_->records)
            if (&other != &*r && !other.done && !other.prompts.empty()) Spread(other);
        r->prompts.push_back(prompt);
        if (prompt.general && prompt.yes) OfferTaken(*r);
    }
    // Yes to the offer of every same-named feed: each feed of the record whose edit is still to be
    // offered (one that waits, or one marked changed whose offer found no feed before, or a line
    // Mix Ingredients made) copies over every feed of its name that does not wait. What those held
    // is the user's to give up; a value a window still holds is in memory, where the copy goes over
    // it as over a kept one (the window's OK keeps the copy).
    void OfferTaken(const Spreading& r) {
        std::vector<const OfferFeed*> offering = Candidates(r);
        if (const FeedBank* record = Record(r.record))
            for (int i = 1; i <= record->NumberFeeds; ++i)
                if (record->Feeds(i).Changed == kYes)
                    for (const OfferFeed& f : watch_->feeds)
                        if (f.record == r.at && f.identity == record->Feeds(i).Identity)
                            offering.push_back(&f);
        for (const OfferFeed* c : offering)
            for (const OfferFeed* t : Targets(*c)) {
                if (WaitOf(t->identity) == RxWait::Waits) continue;
                GoneOver(t->identity);
                // A line that stands for an ingredient mix is made again from its feeds.
                if (const int32_t line = LineOfMix(*t->record)) GoneOver(line);
            }
    }
    // An offer's copy went over what the feed held.
    void GoneOver(int32_t identity) {
        for (RxMark& m : marks_) {
            if (m.gone || m.in != RxIn::FeedRow || m.identity != identity) continue;
            if (m.fate == RxFate::Pending) m.copied = true;
            if (m.fate != RxFate::Declined) m.replaced = true;
        }
    }
    // The identity of the line that stands for the ingredient mix in its owner; 0 for a record that
    // is no ingredient mix, or none such.
    static int32_t LineOfMix(const FeedBank& mix) {
        if (mix.FBType != fbtype::kIngMix) return 0;
        int32_t line = 0;
        const auto find = [&](const FeedBank& owner) {
            if (owner.ID != mix.ParentID) return;
            for (int i = 1; i <= owner.NumberFeeds && line == 0; ++i)
                if (owner.Feeds(i).IsIngredientMix == kYes && SameName(owner.Feeds(i).Name, mix.Name))
                    line = owner.Feeds(i).Identity;
        };
        find(g::RationBank);
        for (const FeedBank& bank : g::Feedbanks) find(bank);
        return line;
    }
    // What the spread of a record did to the waits of its feeds, as the offers that came tell it,
    // and the offer that should have come and did not. The spread walks the record's feeds in their
    // order and offers those marked changed (the ledger knows them all but for what a file or a
    // copy marked): a feed's own offer comes unless every feed of its name waits; No to one ends
    // the walk; with Yes to the offer of every same-named feed the rest goes without a question.
    void Spread(Spreading& r) {
        r.done = true;
        const bool spread = r.certain || !r.prompts.empty();
        const bool everywhere = std::any_of(r.prompts.begin(), r.prompts.end(),
                                            [](const Prompt& p) { return p.general && p.yes; });
        std::vector<Prompt> offers;
        for (const Prompt& p : r.prompts)
            if (!p.general) offers.push_back(p);
        std::vector<const OfferFeed*> feeds;
        for (const OfferFeed& f : watch_->feeds)
            if (f.record == r.at) feeds.push_back(&f);
        // Two feeds of the record of one name: which of them an offer was the ledger cannot tell.
        const auto alike = [&](const std::string& key) {
            return std::count_if(feeds.begin(), feeds.end(),
                                 [&](const OfferFeed* f) { return f->key == key; }) > 1;
        };
        size_t next = 0;
        for (const OfferFeed* f : feeds) {
            const RxWait wait = WaitOf(f->identity);
            const bool offered = next < offers.size() && offers[next].key == f->key && f->changed;
            const std::vector<const OfferFeed*> targets =
                wait == RxWait::Free ? std::vector<const OfferFeed*>() : Targets(*f);
            const OfferFeed* free = nullptr;
            bool unknown = false;
            for (const OfferFeed* t : targets) {
                if (!free && WaitOf(t->identity) == RxWait::Free) free = t;
                unknown = unknown || WaitOf(t->identity) == RxWait::Unknown;
            }
            // The spread passes over each feed of its name that waits too, and copies over neither.
            // Where that one's spread passed over this one before, their edits have met: both waits
            // end, and neither is offered again. Where the ledger cannot tell the order of the walk
            // or whether the feeds waited, the waits it leaves are not known.
            bool met = false, maybeMet = false;
            for (const OfferFeed* t : targets) {
                const RxWait other = WaitOf(t->identity);
                if (other == RxWait::Free) continue;
                if (passedOver_.count({t->identity, f->identity})) {
                    const bool sure = spread && !offered && other == RxWait::Waits && wait == RxWait::Waits &&
                                      !alike(f->key);
                    SetWait(t->identity, sure ? RxWait::Free : RxWait::Unknown);
                    (sure ? met : maybeMet) = true;
                } else if (spread && !offered) {
                    passedOver_.insert({f->identity, t->identity});
                }
            }
            if (offered) {
                if (wait != RxWait::Free)
                    SetWait(f->identity, alike(f->key) ? RxWait::Unknown : RxWait::Free);
                if (!offers[next++].yes) break;
                continue;
            }
            if (wait == RxWait::Free) continue;
            if (targets.empty()) {
                // No feed of its name at all: its wait ends, if the walk came to it.
                SetWait(f->identity, spread ? RxWait::Free : RxWait::Unknown);
                continue;
            }
            if (met || maybeMet) SetWait(f->identity, met ? RxWait::Free : RxWait::Unknown);
            // Every feed of its name waits too: neither is copied over the other.
            if (!free && !unknown) continue;
            if (everywhere) {
                SetWait(f->identity, free ? RxWait::Free : RxWait::Unknown);
                continue;
            }
            if (spread && free && wait == RxWait::Waits && !alike(f->key))
                return Fail("the offer of " + f->name + " of " + f->set + " never came at the OK of the " +
                            watch_->by + " window, though " + free->name + " of " + free->set +
                            " does not wait for an offer of its own");
            if (alike(f->key)) SetWait(f->identity, RxWait::Unknown);
        }
        // The feeds the walk did not come to still wait.
    }
    // Yes to the question of the window on the right keeps its edits as its OK does: the feed
    // tables' and the feed window's spread their records', the optimiser's the ration's (unless its
    // bounds stop it).
    void YesToAWindowsQuestion() {
        if (auto* tables = RightPane<TablesForm>(winkey::kTables); tables && tables->PassViewKey() == "dict")
            return OkOfAFeedWindow(winkey::kTables);
        if (RightPane<FeedForm>(winkey::kFeed)) return OkOfAFeedWindow(winkey::kFeed);
        if (auto* dialog = RightPane<DialogForm>(winkey::kDialog);
            dialog && dialog->PassViewKey() == "znrptopt")
            SpreadsComing(winkey::kDialog, {});
    }
    // The OK is through: the records that offered nothing are spread too.
    void SpreadsDone() {
        if (!watch_) return;
        for (Spreading& r : watch_->records)
            if (!r.done) Spread(r);
        watch_.reset();
    }
    // The feed window's, and the feed tables', OK is about to spread what they hold: the records of
    // the values they hold for certain (the tables also the ration), any other of the user's maybe.
    void OkOfAFeedWindow(const std::string& window) {
        std::vector<std::string> certain;
        if (window == winkey::kTables) certain.push_back("");
        for (const RxMark& m : marks_)
            if (!m.gone && m.fate == RxFate::Pending && m.window == window && Waits(m) &&
                (!m.holder.empty() || m.session == session_))
                certain.push_back(m.holder);
        SpreadsComing(window, certain);
    }

    // The record an offer to same-named feeds copies from ("" the ration), as its last line names
    // it; none when it names no feedbank, mix or ration.
    static std::optional<std::string> OfferSource(const std::string& prompt) {
        const std::string stem = DictionaryMessages({203})(0).Msg;
        const size_t at = stem.empty() ? std::string::npos : prompt.rfind(stem);
        if (at == std::string::npos) return std::nullopt;
        std::string rest = prompt.substr(at + stem.size());
        if (!rest.empty() && rest.back() == '.') rest.pop_back();
        const auto named = [&rest](const std::string& kind) {
            return !kind.empty() && rest.compare(0, kind.size(), kind) == 0 &&
                   (rest.size() == kind.size() || rest[kind.size()] == ' ');
        };
        if (named(g::FormMessages(13))) return std::string();
        for (const std::string& kind : {g::FormMessages(14), g::FormTitles(14)})
            if (named(kind) && rest.size() > kind.size()) return rest.substr(kind.size() + 1);
        return std::nullopt;
    }
    // The feed an offer of its own names: "You have changed the values of the feed X. ..."; "" for
    // any other prompt.
    static std::string OfferedFeed(const std::string& prompt) {
        const std::string head = g::FormMessages(0) + " ", tail = ".\r\n" + g::FormMessages(1);
        if (g::FormMessages(0).empty() || prompt.compare(0, head.size(), head) != 0) return "";
        const size_t end = prompt.find(tail, head.size());
        return end == std::string::npos ? "" : TrimBlanks(prompt.substr(head.size(), end - head.size()));
    }
    void Release(const std::string& holder) {
        // A put-back answered just before may have moved a feed into the holder: its values are the
        // holder's now.
        FollowMovedFeeds();
        for (RxMark& m : marks_)
            if (!m.gone && m.holder == holder && (!holder.empty() || m.session == session_))
                m.released = true;
    }
    // The offer to give every same-named feed the values changed, in its own words or with the name
    // of the record it copies from.
    static bool SpreadOffer(const std::string& prompt) {
        const std::string& offer = g::FormMessages(31);
        const std::string stem = offer.substr(0, offer.find_last_not_of("?.") + 1);
        return prompt == offer || (!stem.empty() && prompt.find(stem) != std::string::npos) ||
               prompt.find("the values you changed") != std::string::npos;
    }
    // What an answer decides: a window's question settles its edits, a No to the question about the
    // session or a record lets go of what it holds.
    void Answered(const std::string& prompt, int answer) {
        if (const auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
            list && prompt == list->Messages(kCopyFeedMsgNotHundred).Msg)
            sharesRefused_ = true;
        // OK to the question of a mix without feeds removes it: what it held is the user's to let go.
        if (const auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
            list && answer == ui::AnswerOK && prompt == list->Messages(kCopyFeedMsgEmptyMix).Msg &&
            list->PassFBIndx() >= 1 && list->PassFBIndx() <= g::Feedbanks.UBound())
            Release(g::Feedbanks(list->PassFBIndx()).Name);
        const auto windows = prompts_.find(prompt);
        if (windows != prompts_.end()) {
            if (answer == ui::AnswerYes) YesToAWindowsQuestion();
            if (answer == ui::AnswerYes || answer == ui::AnswerNo)
                for (const std::string& window : windows->second) Settle(window, answer == ui::AnswerYes);
            return;
        }
        if (SpreadOffer(prompt)) {
            if (answer == ui::AnswerYes) ++spreads_;
            return OfferCame(OfferSource(prompt), {true, "", answer == ui::AnswerYes});
        }
        if (const std::string feed = OfferedFeed(prompt); !feed.empty()) {
            if (answer == ui::AnswerYes) ++spreads_;
            return OfferCame(OfferSource(prompt), {false, MatchKey(feed), answer == ui::AnswerYes});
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
                    file.trimmed.insert(TrimBlanks(line));
                }
                file.lines.push_back(std::move(line));
            }
            if (file.ext != "ssn") file.words.insert(file.stem);
            if (file.ext == "ssn") {
                file.names = RxRationNames(file.lines);
                file.mixes = RxSessionMixes(file.lines);
            } else {
                file.names = RxRecordNames(file.lines, file.ext == "mix");
            }
            file.ingredientMixes = RxIngredientMixes(file.lines);
            changed_.insert(name);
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
            case RxIn::Amount:
                // A mix's amounts are in its own file, or in a session's that keeps it.
                return (file.ext == "ssn" || file.stem == m.holder) &&
                       file.trimmed.count(m.text + " " + m.feed) > 0;
            case RxIn::FeedNames: {
                const auto kept = file.mixes.find(m.holder);
                const std::string* names = m.holder.empty() ? (file.ext == "ssn" ? &file.names : nullptr)
                                           : file.ext != "ssn"
                                               ? (file.stem == m.holder ? &file.names : nullptr)
                                           : kept != file.mixes.end() ? &kept->second
                                                                      : nullptr;
                if (!names) return false;
                return m.ordered ? *names == m.text : RxSorted(*names) == RxSorted(m.text);
            }
            case RxIn::IngMix: {
                // A session's file keeps its mixes' ingredient mixes in the ration's section, by name.
                if (file.ext != "ssn" && file.stem != m.holder) return false;
                const auto found = file.ingredientMixes.find(m.feed);
                return found != file.ingredientMixes.end() && std::to_string(found->second) == m.text;
            }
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
        failure_ = "seed " + std::to_string(seed_) + " (" + command_ + "): " + what;
    }
    // No file holds a value the user put back, or one no answer of the user's has kept yet.
    void CheckNothingUnkeptIsInAFile() {
        for (const RxMark& m : marks_) {
            // A list of feeds the user put back may be one a file held before.
            if (m.fate == RxFate::Kept || m.copied || m.in == RxIn::FeedNames || m.in == RxIn::IngMix)
                continue;
            for (const auto& [name, file] : files_)
                if (Holds(file, m))
                    return Fail(name + " holds " + m.what + ", which the user " +
                                (m.fate == RxFate::Declined ? "put back" : "was never asked about"));
        }
    }
    // A mark leaves memory: if the user kept it, a file holds it, or a question about it was answered No.
    void Leaves(RxMark& m) {
        m.gone = true;
        if (m.fate != RxFate::Kept || m.replaced || m.released || m.mayLeaveUnsaved || m.noFile) return;
        if (FileHolding(m).empty())
            Fail(m.what + " was kept and has gone from memory, but no file holds it and no question about " +
                 (m.holder.empty() ? "the session" : m.holder) + " was answered No");
    }
    // ---- Memory

    enum class InMemory { Holds, Lacks, NoFeed, Unknown };

    // The record that holds a mark ("" the ration), null when none of that name is loaded.
    static FeedBank* Record(const std::string& holder) {
        if (holder.empty()) return &g::RationBank;
        for (FeedBank& bank : g::Feedbanks)
            if (bank.Name == holder) return &bank;
        return nullptr;
    }
    // What memory holds under a key the sequences type into; "?" for any other key.
    static std::string MemoryOfKey(const std::string& key) {
        if (key == "Notes") return g::FarmInfo.Notes;
        if (key == "CurrentHumidity") return DocNumber(g::Environment.CurrentHumidity);
        if (key == "DistanceWalkedFlat") return DocNumber(g::Management.DistanceWalkedFlat);
        if (key == "MilkProduction") return DocNumber(g::Animal.MilkProduction);
        if (key == "LactationProteinFactor") return DocNumber(g::UserParameters.LactationProteinFactor);
        if (key == "CalcParameter") return DocNumber(g::UserParameters.CalcParameter);
        if (key == "minPercent[2]") return DocNumber(g::OptimizerSettings.NLConstraints[1].MinPercent);
        if (key == "FarmName") return g::FarmInfo.FarmName;
        if (key == "HoursInSunlight") return DocNumber(g::Environment.HoursInSunlight);
        if (key == "DistanceWalkedSloped") return DocNumber(g::Management.DistanceWalkedSloped);
        return "?";
    }
    // A value of the feed's own (its composition, its price) goes wherever the feed goes, and is
    // followed there by the feed's identity; its amount and its limits are its place's in a record.
    static bool FollowsItsFeed(const RxMark& m) {
        return m.in == RxIn::FeedRow && m.identity != 0 && m.member && m.member != &FeedValues::MaxAmt;
    }
    // Whether memory holds the mark now; NoFeed when the record holds no feed of its name.
    InMemory Probe(const RxMark& m) const {
        if (m.holder.empty() && m.session != session_) return InMemory::Unknown;
        if (FollowsItsFeed(m)) {
            // In whichever list in memory holds its feed now; gone, the value went with it.
            const RxFeedAt at = FeedOfIdentityAnywhere(m.identity);
            if (!at.record) return InMemory::NoFeed;
            return DocNumber(at.record->Values(at.feed).*m.member) == m.text ? InMemory::Holds
                                                                             : InMemory::Lacks;
        }
        const FeedBank* record = Record(m.holder);
        if (!record) return InMemory::Unknown;
        const auto holds = [](bool yes) { return yes ? InMemory::Holds : InMemory::Lacks; };
        switch (m.in) {
            case RxIn::KeyLine: {
                const std::string now = MemoryOfKey(m.key);
                return now == "?" ? InMemory::Unknown : holds(now == m.text);
            }
            case RxIn::FeedRow:
            case RxIn::Amount: {
                if (m.in == RxIn::FeedRow && !m.member) return InMemory::Unknown;
                const auto valueOf = [&](int i) {
                    const FeedValues& values = record->Values(i);
                    return DocNumber(m.in == RxIn::FeedRow ? values.*m.member : values.WeightFed);
                };
                // The feed it was typed for, wherever the record moved it; gone, the value went with it.
                if (m.identity != 0) {
                    for (int i = 1; i <= record->NumberFeeds; ++i)
                        if (record->Feeds(i).Identity == m.identity) return holds(valueOf(i) == m.text);
                    return InMemory::NoFeed;
                }
                int named = 0;
                for (int i = 1; i <= record->NumberFeeds; ++i) {
                    if (TrimBlanks(record->Feeds(i).Name) != m.feed) continue;
                    ++named;
                    if (valueOf(i) == m.text) return InMemory::Holds;
                }
                return named > 0 && named >= m.named ? InMemory::Lacks : InMemory::NoFeed;
            }
            case RxIn::FeedNames: {
                const std::string names = NamesOf(*record);
                return holds(m.ordered ? names == m.text : RxSorted(names) == RxSorted(m.text));
            }
            case RxIn::IngMix: {
                // The mix goes with the line that stands for it; a plain feed of its name is no such.
                bool line = false;
                for (int i = 1; i <= record->NumberFeeds; ++i)
                    line = line || (record->Feeds(i).IsIngredientMix == kYes &&
                                    SameName(record->Feeds(i).Name, m.feed));
                if (!line) return InMemory::NoFeed;
                for (const FeedBank& mix : g::IngMixBanks)
                    if (mix.ParentID == record->ID && SameName(mix.Name, m.feed))
                        return holds(std::to_string(mix.NumberFeeds) == m.text);
                return InMemory::Lacks;
            }
            case RxIn::Sheet: {
                const BatchSheet& sheet = m.key == "[FeedingSheet]" ? g::FeedingSheet : g::BatchMixSheet;
                // A sheet follows the ration's feeds: rows another change took are no longer the user's.
                return SheetRows(sheet) == m.text ? InMemory::Holds : InMemory::NoFeed;
            }
            case RxIn::Word:
                return InMemory::Unknown;
        }
        return InMemory::Unknown;
    }
    // What memory holds in the mark's place, for the report.
    std::string MemoryText(const RxMark& m) const {
        const FeedBank* record = Record(m.holder);
        if (!record) return "?";
        if (m.in == RxIn::KeyLine) return MemoryOfKey(m.key);
        if (m.in == RxIn::FeedNames)
            return std::to_string(record->NumberFeeds) + " feeds: " + NamesOf(*record);
        if (m.in == RxIn::IngMix) {
            std::string mixes;
            for (const FeedBank& mix : g::IngMixBanks)
                if (mix.ParentID == record->ID)
                    mixes += (mixes.empty() ? "" : ", ") + TrimBlanks(mix.Name) + " of " +
                             std::to_string(mix.NumberFeeds);
            std::string lines;
            for (int i = 1; i <= record->NumberFeeds; ++i)
                if (TrimBlanks(record->Feeds(i).Name) == m.feed)
                    lines += record->Feeds(i).IsIngredientMix == kYes ? " a line for a mix" : " a plain feed";
            return "the ingredient mixes " + mixes + "; of its name" + (lines.empty() ? " no feed" : lines);
        }
        const auto valueOf = [&](int i) {
            const FeedValues& v = record->Values(i);
            return m.in == RxIn::FeedRow && m.member ? DocNumber(v.*m.member) : DocNumber(v.WeightFed);
        };
        for (int i = 1; i <= record->NumberFeeds; ++i)
            if (m.identity != 0 && record->Feeds(i).Identity == m.identity)
                return valueOf(i) + " on " + TrimBlanks(record->Feeds(i).Name) +
                       ", the feed it was typed for";
        std::string values;
        for (int i = 1; i <= record->NumberFeeds; ++i)
            if (TrimBlanks(record->Feeds(i).Name) == m.feed)
                values += (values.empty() ? "" : ", ") + valueOf(i);
        return values;
    }
    // A pending mark in the same place, or a pending change of the record's feeds, hides what memory
    // holds of a settled one until its window settles it.
    // A value of a feed known by its identity shows what memory holds while its feed is there: only a
    // value pending for the same field of that feed hides it, or, while the feed is nowhere, a pending
    // change of any record's feeds, whose put-back may bring the feed back. A sheet holds what it
    // shows.
    bool Shadowed(const RxMark& settled) const {
        const bool known =
            settled.identity != 0 && (settled.in == RxIn::FeedRow || settled.in == RxIn::Amount);
        // A feed mixed into an ingredient mix is no feed of a list any more: no put-back brings it.
        const bool absent =
            known && Probe(settled) == InMemory::NoFeed && !InAnIngredientMix(settled.identity);
        for (const RxMark& m : marks_) {
            if (&m == &settled || m.gone || m.fate != RxFate::Pending) continue;
            if (known) {
                if (m.in == RxIn::FeedNames && absent) return true;
                if (m.in == settled.in && m.identity == settled.identity && m.member == settled.member)
                    return true;
                continue;
            }
            if (!SameHolder(m, settled)) continue;
            if (m.field == settled.field) return true;
            if (m.in == RxIn::FeedNames && settled.in != RxIn::KeyLine && settled.in != RxIn::Sheet)
                return true;
        }
        return false;
    }
    static bool InAnIngredientMix(int32_t identity) {
        for (const FeedBank& mix : g::IngMixBanks)
            for (int i = 1; i <= mix.NumberFeeds; ++i)
                if (mix.Feeds(i).Identity == identity) return true;
        return false;
    }
    // The values of a feed follow it into whichever list in memory holds it now: their holder is that
    // list's record, whose questions, saves and close decide what becomes of them.
    void FollowMovedFeeds() {
        for (RxMark& m : marks_) {
            if (m.gone || !FollowsItsFeed(m) || (m.holder.empty() && m.session != session_)) continue;
            const RxFeedAt at = FeedOfIdentityAnywhere(m.identity);
            if (!at.record) continue;
            const std::string holder = at.record == &g::RationBank ? "" : at.record->Name;
            if (holder == m.holder && (!holder.empty() || m.session == session_)) continue;
            const std::string name = TrimBlanks(at.record->Feeds(at.feed).Name);
            m.holder = holder;
            m.session = session_;
            m.feed = name;
            m.named = FeedsNamed(*at.record, name);
            m.what = (holder.empty() ? std::string("the session") : holder) + "'s " + m.field + " " + m.text;
            Note("  (" + m.what + ": its feed moved to " + RxSetName(*at.record) + ")");
            // A mix's line that comes into the ration is worked out there again from its mix.
            if (holder.empty() && IngredientMixOfFeed(*at.record, at.feed) != 0) {
                Note("  (a mix's line in the ration: its values are its mix's again)");
                m.replaced = true;
            }
        }
    }
    // A value a window still holds that a feed which joined memory since the last check holds too came
    // there with a copy of its feed (a paste, a drag): the copy is the record's own, whatever the
    // window's answer. (A copy an offer made over a feed that was there is no such.)
    void NoteCopiesOfPendingValues() {
        for (RxMark& m : marks_) {
            if (m.gone || m.copied || m.fate != RxFate::Pending || m.in != RxIn::FeedRow || !m.member)
                continue;
            ForEveryFeedOfTheUser([&](FeedBank& record, int i) {
                const int32_t identity = record.Feeds(i).Identity;
                if (identity != m.identity && !feedStates_.count(identity) &&
                    DocNumber(record.Values(i).*m.member) == m.text)
                    m.copied = true;
            });
        }
    }
    // The user deleted the feed: what was typed for it went with it, and the ingredient mix of that
    // name (not "") of the holder, which the feed stood for.
    void FeedDeleted(int32_t identity, const std::string& holder = "", const std::string& mix = "") {
        for (RxMark& m : marks_)
            if (!m.gone &&
                ((identity != 0 && m.identity == identity &&
                  (m.in == RxIn::FeedRow || m.in == RxIn::Amount)) ||
                 (!mix.empty() && m.in == RxIn::IngMix && IsHeldBy(m, holder) && SameName(m.feed, mix))))
                m.replaced = true;
    }
    // The name of the ingredient mix the record's feed stands for; "" for a plain feed.
    static std::string MixLinesName(const FeedBank& record, int feed) {
        const std::vector<int> lines = MixLines(record);
        return std::find(lines.begin(), lines.end(), feed) != lines.end()
                   ? TrimBlanks(record.Feeds(feed).Name)
                   : "";
    }
    // Memory holds every value the user kept that nothing since replaced, wherever another window
    // answered meanwhile, and no value the user put back.
    void CheckMemory(const std::string& when) {
        SpreadsDone();
        FollowMovedFeeds();
        NoteCopiesOfPendingValues();
        CheckFeeds(when);
        CountSameNamedFeeds();
        for (RxMark& m : marks_) {
            if (failed_) return;
            if (m.gone || m.replaced || m.fate == RxFate::Pending) continue;
            if (m.fate == RxFate::Declined && (m.copied || m.in == RxIn::FeedNames || m.in == RxIn::IngMix))
                continue;
            if (Shadowed(m)) continue;
            const InMemory now = Probe(m);
            if (now == InMemory::NoFeed) {
                m.replaced = true;
                Note("  (gone with its feed or sheet row: " + m.what + ")");
            } else if (m.fate == RxFate::Kept && now == InMemory::Lacks) {
                Fail(when + ", memory no longer holds " + m.what + ", which the user kept" +
                     (m.window.empty() ? "" : " in " + m.window) + " (it holds " + MemoryText(m) + ")");
            } else if (m.fate == RxFate::Declined && now == InMemory::Holds) {
                Fail(when + ", memory still holds " + m.what + ", which the user put back");
            }
        }
    }
    // A feed of the same name that joined a value's holder since it was typed: once the holder has
    // fewer again, the one that went may be the one the value was typed for.
    void CountSameNamedFeeds() {
        for (RxMark& m : marks_) {
            if (m.gone || (m.in != RxIn::FeedRow && m.in != RxIn::Amount)) continue;
            if (m.holder.empty() && m.session != session_) continue;
            if (const FeedBank* record = Record(m.holder))
                m.named = std::max(m.named, FeedsNamed(*record, m.feed));
        }
    }
    // Every feed in memory holds an identity of its own; no feed took a value the user typed for
    // another one. A value may be on the feed it was typed for, on a feed that joined memory holding
    // it (a copy, a record read again), or on a feed that an offer of this step gave the values of a
    // same-named feed of another record that had it; and on any feed that held it so once, to which
    // a put-back may bring it again. A feed standing for an ingredient mix holds it when its mix does.
    void CheckFeeds(const std::string& when) {
        if (failed_) return;
        if (const std::string fault = IdentityFault(); !fault.empty()) return Fail(when + ", " + fault);
        if (const std::string fault = MixNameFault(); !fault.empty()) return Fail(when + ", " + fault);
        std::map<int32_t, RxFeedState> now = FeedStatesByIdentity();
        for (const auto& [identity, state] : now)
            for (RxTyped& t : typed_)
                if (!CameRightly(t, state, now, true))
                    return Fail(when + ", " + state.name + " of " + state.set + " (identity " +
                                std::to_string(identity) + ") has " + t.what +
                                ", a value never typed for it");
        spreadsChecked_ = spreads_;
        offeredFeeds_.clear();
        feedStates_ = std::move(now);
    }
    // Whether the feed holds the value rightly, if it holds it; noted so. `now` is every feed of the
    // user's at the check; a feed that held the value at the last one holds it rightly still.
    bool CameRightly(RxTyped& t, const RxFeedState& state, const std::map<int32_t, RxFeedState>& now,
                     bool held) {
        if (state.*t.field != t.value || t.carriers.count(state.identity) > 0) return true;
        const auto was = feedStates_.find(state.identity);
        if (was == feedStates_.end() || (held && was->second.*t.field == t.value) ||
            (spreads_ != spreadsChecked_ && SameNamedCarrierElsewhere(t, state, now)) ||
            (state.mixLine && IngredientMixHolds(state, t))) {
            t.carriers.insert(state.identity);
            return true;
        }
        return false;
    }
    // A name as the offers match it: without blanks, in capitals.
    static std::string MatchKey(std::string name) {
        SqueezeName(name);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        return name;
    }
    // A feed of another record and of the same name, as the offers found them, that came by the
    // value rightly (it may hold another one since, or have gone: the offer came before).
    bool SameNamedCarrierElsewhere(const RxTyped& t, const RxFeedState& state,
                                   const std::map<int32_t, RxFeedState>& now) const {
        const auto placesOf = [&](int32_t identity) {
            const auto at = offeredFeeds_.find(identity);
            std::set<std::pair<const FeedBank*, std::string>> places =
                at != offeredFeeds_.end() ? at->second : std::set<std::pair<const FeedBank*, std::string>>();
            if (const auto held = now.find(identity); held != now.end())
                places.emplace(held->second.record, MatchKey(held->second.name));
            return places;
        };
        const auto places = placesOf(state.identity);
        for (const int32_t carrier : t.carriers)
            for (const auto& [record, key] : placesOf(carrier))
                for (const auto& [own, ownKey] : places)
                    if (record != own && key == ownKey) return true;
        return false;
    }
    // The ingredient mix the feed stands for holds the value in one of its feeds.
    static bool IngredientMixHolds(const RxFeedState& state, const RxTyped& t) {
        for (const FeedBank& mix : g::IngMixBanks) {
            if (mix.ParentID != state.record->ID || !SameName(mix.Name, state.name)) continue;
            for (int i = 1; i <= mix.NumberFeeds; ++i)
                if (StateOf(mix, i).*t.field == t.value) return true;
        }
        return false;
    }
    // The feeds that joined memory since the last check come by the values they hold rightly: a
    // value typed now over one of them does not hide what it held.
    // So do those that an offer since gave it: a value typed now over one of them does not hide
    // that it held it.
    void NoteFeedsJoined() {
        const std::map<int32_t, RxFeedState> now = FeedStatesByIdentity();
        for (const auto& [identity, state] : now) {
            for (RxTyped& t : typed_) CameRightly(t, state, now, false);
            feedStates_.emplace(identity, state);
        }
    }
    // The value now in a field of the record's feed, typed for it there.
    void Typed(FeedBank& record, int feed, float RxFeedState::*field, const std::string& what) {
        RxTyped t;
        const RxFeedState state = StateOf(record, feed);
        t.field = field;
        t.value = state.*field;
        t.identity = record.Feeds(feed).Identity;
        t.carriers = {t.identity};
        t.what = what + " typed for " + state.name + " of " + state.set + " (identity " +
                 std::to_string(t.identity) + ")";
        typed_.push_back(std::move(t));
    }

    // A save wrote these files: each holds what memory holds of every value the user kept of the
    // records it takes (the session's file the session's; a feedbank's or mix's file its record's).
    void CheckSavedFiles(bool sessionClosed) {
        for (const std::string& name : changed_) {
            const auto found = files_.find(name);
            // The session's close checks what the session held against every file.
            if (found == files_.end() || (found->second.ext == "ssn" && sessionClosed)) continue;
            const RxFile& file = found->second;
            for (RxMark& m : marks_) {
                if (failed_) return;
                if (m.gone || m.replaced || m.noFile || m.fate != RxFate::Kept) continue;
                if (m.in == RxIn::Word || (file.ext == "ssn" ? !m.holder.empty() : m.holder != file.stem))
                    continue;
                if (Shadowed(m) || Probe(m) != InMemory::Holds) continue;
                if (!Holds(file, m)) Fail(name + " was written without " + m.what + ", which memory holds");
            }
        }
        changed_.clear();
    }

    // The session's ration window goes first when the session closes: the feedbanks and mixes the
    // session holds go after it, but for one the user keeps at its question (Cancel, or a save that
    // did not go through), which stays without an owner. A session without a name keeps them all.
    // A record the user emptied is asked about by no close or exit, which ask about records with feeds
    // only: its own mark may leave unsaved.
    void NoteEmptiedRecords() {
        for (RxMark& m : marks_)
            if (!m.gone && m.in == RxIn::Word && m.fate == RxFate::Kept && !m.holder.empty())
                if (const FeedBank* record = Record(m.holder); record && record->NumberFeeds == 0)
                    m.mayLeaveUnsaved = true;
    }
    void SessionClosing() {
        // A put-back of the close's questions may have emptied one just now.
        NoteEmptiedRecords();
        if (g::CurrentSession.Name.empty() || g::RationBank.ID == 0) return;
        for (const FeedBank& bank : g::Feedbanks)
            if (bank.Custom == kYes && bank.ParentID == g::RationBank.ID) closing_.insert(bank.Name);
    }
    // The marks of the closed session's records leave with them, though the next session may have
    // brought back a record of the same name (a mix it keeps, saved before the user declined to
    // save it again): that one is another record, and its marks start afresh.
    void ClosedSessionsRecordsLeave() {
        for (const std::string& name : std::exchange(closing_, {})) {
            const bool stayed = std::any_of(g::Feedbanks.begin(), g::Feedbanks.end(), [&](const FeedBank& b) {
                return b.Name == name && b.ParentID == 0;
            });
            if (stayed) continue;
            for (RxMark& m : marks_)
                if (!m.gone && m.holder == name) Leaves(m);
        }
    }

    void AfterCommand() {
        // A value whose feed moved belongs to the record that holds it now, whose files take it.
        FollowMovedFeeds();
        ReadFiles();
        CheckNothingUnkeptIsInAFile();
        ClosedSessionsRecordsLeave();
        CheckSavedFiles(sessionsClosed_ != sessionsSeen_);
        if (sessionsClosed_ != sessionsSeen_) {
            sessionsSeen_ = sessionsClosed_;
            Note("  (the session closed)");
            for (RxMark& m : marks_)
                if (!m.gone && m.holder.empty() && m.session == session_) Leaves(m);
            ++session_;
        }
        for (RxMark& m : marks_)
            if (!m.gone && !m.holder.empty() && !Loaded(m.holder)) Leaves(m);
        NoteEmptiedRecords();
        for (RxMark& m : marks_)
            if (!m.gone && TwoOfTheName(m.holder)) {
                Note("  (" + m.what + ": two records of that name, no longer followed)");
                m.gone = true;
            }
        CheckMemory("after the command");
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
        ++step_;
        const int closed = sessionsClosed_;
        opened_.clear();
        g::frmMain.MenuClick(item);
        SpreadsDone();
        // Values follow a feed the click moved before a later click of the step changes it.
        FollowMovedFeeds();
        // A file read back is checked as it was read, before any later step changes its lists.
        CheckReopened(sessionsClosed_ != closed);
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
        NoteFeedsJoined();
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
        std::vector<int> rows;
        for (int r = 1; r <= n; ++r) rows.push_back(r);
        return DragRationRows(rows);
    }
    bool DragRationRows(const std::vector<int>& rows) {
        Grid* grid = SelectRationRows(rows);
        return grid && grid->OLEDrag() != 0;
    }
    // Those ration feeds selected in the ration window, as clicks select them; null when there are
    // none such.
    Grid* SelectRationRows(const std::vector<int>& rows) {
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        if (!ration || rows.empty()) return nullptr;
        for (int r : rows)
            if (r < 1 || r > g::RationBank.NumberFeeds) return nullptr;
        Grid& grid = ration->vsgRation[0];
        grid.Select(rows.front(), 1);
        for (int r = 1; r < grid.Rows(); ++r)
            grid.SetIsSelected(r, std::find(rows.begin(), rows.end(), r) != rows.end());
        for (int r : rows) grid.PaintCells(r, grid.FixedCols(), r, grid.Cols() - 1, CellRole::Selected);
        return &grid;
    }
    int SomeRationFeeds(int most) { return std::min(g::RationBank.NumberFeeds, 1 + Below(most)); }
    // The window's question and the prompt it asks with; windows of one kind may share the text (the
    // feed window's and the feed tables' are one).
    void Register(const std::string& prompt, const std::string& window) { prompts_[prompt].insert(window); }
    bool AnyPending(const std::string& window) const {
        return std::any_of(marks_.begin(), marks_.end(),
                           [&](const RxMark& m) { return m.fate == RxFate::Pending && m.window == window; });
    }
    // OK, Cancel, or the window left open with its edits pending; while a move holds the window's
    // edits for another window's change, left open until the move lets it go (ReleaseHeld). A window
    // without an OK (null) is left by Cancel or left open.
    void Leave(const std::string& window, const std::function<void()>& ok,
               const std::function<void()>& cancel) {
        if (holdOpen_) {
            held_ = Held{window, g::Forms.RightPaneWindow(), ok, cancel};
            return Note("  left open, holding its edits");
        }
        switch (ok ? Below(3) : 1 + Below(2)) {
            case 0:
                return Press(window, true, ok);
            case 1:
                return Press(window, false, cancel);
            default:
                Note("  left open");
        }
    }
    // The window's OK or Cancel: what a question of the window on the way decides, it decides; the
    // button the rest.
    void Press(const std::string& window, bool keep, const std::function<void()>& click) {
        Note(keep ? "  OK" : "  Cancel");
        ++step_;
        if (keep && window == winkey::kTables)
            if (auto* tables = RightPane<TablesForm>(winkey::kTables);
                tables && tables->PassViewKey() == "dict" && tables->ViewEdited())
                OkOfAFeedWindow(winkey::kTables);
        if (keep && window == winkey::kFeed && AnyPending(winkey::kFeed)) OkOfAFeedWindow(winkey::kFeed);
        pressing_ = window;
        click();
        pressing_.clear();
        Settle(window, keep);
        CheckMemory(std::string("after the ") + (keep ? "OK" : "Cancel") + " of the " + window + " window");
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
    // The value typed into the record's feed `typed` (0 the ration; 0 the feed the window shows),
    // pending in the window: it went to that feed and no other.
    void MarkFeedValue(int16_t set, const std::vector<float>& before, float FeedValues::*field,
                       const char* name, const std::string& window, int typed, bool keptByNo = false) {
        FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
        const int feed = ChangedFeed(before, record, field);
        if (feed == 0) return Note("  (no feed took it)");
        if (typed != 0 && feed != typed)
            return Fail(std::string("the ") + name + " typed for " + TrimBlanks(record.Feeds(typed).Name) +
                        " (feed " + std::to_string(typed) + " of " + RxSetName(record) + ") in the " +
                        window + " window went to " + TrimBlanks(record.Feeds(feed).Name) + " (feed " +
                        std::to_string(feed) + ")");
        MarkFeedValueAt(record, feed, field, name, window, keptByNo);
    }
    // The value the record's feed holds now, typed for it, pending in the window.
    void MarkFeedValueAt(FeedBank& record, int feed, float FeedValues::*field, const char* name,
                         const std::string& window, bool keptByNo = false) {
        // An OK that spread before the value was typed is through.
        SpreadsDone();
        Typed(record, feed, StateField(field), name);
        const std::string feedName = TrimBlanks(record.Feeds(feed).Name);
        RxMark m = RxNewMark(RxIn::FeedRow, "", DocNumber(record.Values(feed).*field),
                             &record == &g::RationBank ? "" : record.Name,
                             std::string(name) + " of " + feedName, window);
        int& column = columns_[name];
        if (column == 0) column = RxColumnOf(field, g::DataFolder);
        m.column = column;
        m.feed = feedName;
        m.named = FeedsNamed(record, feedName);
        m.identity = record.Feeds(feed).Identity;
        m.member = field;
        m.keptByNo = keptByNo;
        // A value typed waits for its offer; a feed's most is a limit of the optimiser's, which no
        // offer may be said to wait for.
        m.waitBefore = WaitOf(m.identity);
        if (field != &FeedValues::MaxAmt)
            SetWait(m.identity, RxWait::Waits);
        else if (m.waitBefore != RxWait::Waits)
            SetWait(m.identity, RxWait::Unknown);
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

    // File > New > Mix, or > Feedbank, and ration feeds dragged into it.
    void NewMixWithFeeds() { NewRecordWithFeeds(2); }
    void NewFeedbankWithFeeds() { NewRecordWithFeeds(1); }
    // Those ration feeds (the first few when none are named) dragged into the new record: its
    // position in Feedbanks, 0 when it took none.
    int16_t NewRecordWithFeeds(int item, std::vector<int> rows = {}) {
        const int before = g::Feedbanks.UBound();
        if (!Click("mnuNew", item) || g::Feedbanks.UBound() == before) return 0;
        const int16_t k = static_cast<int16_t>(g::Feedbanks.UBound());
        auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
        if (rows.empty())
            for (int r = 1, n = SomeRationFeeds(3); r <= n; ++r) rows.push_back(r);
        const int n = static_cast<int>(rows.size());
        if (!list || !DragRationRows(rows)) return Skip("no drag");
        list->vsgCopyFeed.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectCopy);
        if (g::Feedbanks(k).NumberFeeds == 0) return Skip("it took none");
        // What the ration's feeds held pending went along with them: the copies are the record's own.
        for (RxMark& m : marks_)
            if (m.fate == RxFate::Pending && m.in == RxIn::FeedRow && m.holder.empty()) m.copied = true;
        const std::string& name = g::Feedbanks(k).Name;
        Mark(RxNewMark(
            RxIn::Word, "", name, name,
            std::string(item == 2 ? "mix" : "feedbank") + " with " + std::to_string(n) + " ration feeds"));
        return k;
    }
    // The feedbanks and mixes of the user's that hold a feed of their own values.
    static std::vector<int16_t> UsersRecords() {
        std::vector<int16_t> sets;
        for (int k = g::Feedbanks.LBound(); k <= g::Feedbanks.UBound(); ++k) {
            const FeedBank& bank = g::Feedbanks(k);
            if (bank.Custom == kYes && !PlainFeeds(bank).empty() &&
                (bank.FBType == fbtype::kFeedbank || bank.FBType == fbtype::kMix))
                sets.push_back(static_cast<int16_t>(k));
        }
        return sets;
    }
    // A feedbank or mix of the user's, made of ration feeds when there is none.
    void EnsureAUsersRecord() {
        if (!UsersRecords().empty()) return;
        Note("  first a record of the user's:");
        NewRecordWithFeeds(1 + Below(2));
    }
    // File > Open > Feedbank of Grains, whose premix stands for an ingredient mix, unless it is open.
    void OpenGrainsFeedbank() {
        if (Loaded("Grains") || !fs::exists(File("Grains.fdb"))) return;
        Note("  File > Open > Feedbank: Grains");
        openNext_ = "Grains.fdb";
        Click("mnuOpen", 1);
        openNext_.clear();
    }

    // The farm's notes, the humidity, or the distance walked on the flat (in metres), in their window.
    void Misc(const std::string& view, int menuItem) {
        MiscForm* form = MiscShown(view, menuItem);
        if (!form || !MiscEntered(*form)) return;
        Leave(
            winkey::kMisc, [form] { form->OkClick(); }, [form] { form->CancelClick(); });
    }
    // The window of the view, from its item of View > Current View; null when it did not come.
    MiscForm* MiscShown(const std::string& view, int menuItem) {
        if (!Click("mnuCurrView", menuItem)) return nullptr;
        auto* form = RightPane<MiscForm>(winkey::kMisc);
        // A Cancel at the question of the window there may have kept it on another view.
        if (!form || form->PassViewKey() != view) return nullptr;
        Register(form->Messages(2).Msg, winkey::kMisc);
        return form;
    }
    // The view's value typed with Enter, pending in the window: true when it was taken.
    bool MiscEntered(MiscForm& form) {
        const bool farm = form.PassViewKey() == "farm", env = form.PassViewKey() == "env";
        const std::string typed = farm  ? FreshName("Note")
                                  : env ? FreshNumber(40)
                                        : std::to_string(100 + ++serial_);
        if (!TypeInto(form.vsgMisc, farm ? 5 : env ? 1 : 5, 1, typed)) return false;
        const char* key = farm ? "Notes" : env ? "CurrentHumidity" : "DistanceWalkedFlat";
        Mark(RxNewMark(RxIn::KeyLine, key, MemoryOfKey(key), "", key, winkey::kMisc));
        return true;
    }
    void Farm() { Misc("farm", 1); }
    void Environment() { Misc("env", 3); }
    void Management() { Misc("mgmt", 4); }

    // The milk a day in the animal window.
    void Animal() {
        AnimalForm* form = AnimalShown();
        if (!form || !AnimalMilkEntered(*form)) return;
        Leave(
            winkey::kAnimal, [form] { form->OkClick(); }, [form] { form->CancelClick(); });
    }
    AnimalForm* AnimalShown() {
        if (!Click("mnuCurrView", 2)) return nullptr;
        auto* form = RightPane<AnimalForm>(winkey::kAnimal);
        if (form) Register(form->Messages(kMsgSaveQuestion).Msg, winkey::kAnimal);
        return form;
    }
    bool AnimalMilkEntered(AnimalForm& form) {
        if (!TypeInto(form.vsgAnimal[kMilkGrid], 0, 1, FreshNumber(30))) return false;
        Mark(RxNewMark(RxIn::KeyLine, "MilkProduction", MemoryOfKey("MilkProduction"), "", "MilkProduction",
                       winkey::kAnimal));
        return true;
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
        FeedWindowCP(*form);
    }
    // The CP typed on the feed window's protein tab, for the feed it shows.
    bool FeedWindowCP(FeedForm& form) {
        Register(form.Messages(kFeedMsgSaveQuestion).Msg, winkey::kFeed);
        if (const int tab = TabPosition(form.Tabs, "protein")) form.TabClick(tab);
        const int16_t set = form.LoadedFBIndx();
        const FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
        const std::vector<float> before = ValuesOf(record, &FeedValues::CP);
        const int showing = form.PassFeedIndx();
        if (!TypeInto(form.vsgFeed[1], 1, 1, FreshNumber(20))) return false;
        MarkFeedValue(set, before, &FeedValues::CP, "CP", winkey::kFeed, showing);
        FeedForm* shown = &form;
        Leave(
            winkey::kFeed, [shown] { shown->OkClick(); }, [shown] { shown->CancelClick(); });
        return true;
    }

    // The feed tables' feed sets that the test picks: their positions in the feed set box.
    static std::vector<int> FeedSets(const TablesForm& tables, const std::function<bool(int16_t set)>& pick) {
        std::vector<int> items;
        for (size_t i = 0; i < tables.ComboFeedSets.size(); ++i) {
            const int16_t set = tables.ComboFeedSets[i];
            // The box may still list a record removed while the tables kept their edits.
            if (set < 0 || set > g::Feedbanks.UBound()) continue;
            if (pick(set)) items.push_back(static_cast<int>(i));
        }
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
    void FeedTables() { FeedTablesCP(true); }
    // The same on a feedbank or mix of the user's, or also on the ration; the tables, whichever way
    // they were left.
    TablesForm* FeedTablesCP(bool ration) {
        TablesForm* tables = FeedTablesShown();
        if (!tables) return nullptr;
        const std::vector<int> items = FeedSets(*tables, [ration](int16_t set) {
            const FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
            return record.NumberFeeds > 0 && (set == 0 ? ration : record.Custom == kYes);
        });
        if (items.empty()) {
            Note("  (no feeds of the user's to edit)");
            return nullptr;
        }
        const int item = Pick(items);
        const int16_t set = tables->ComboFeedSets[size_t(item)];
        tables->ComboClick(item);
        if (tables->ShownFeedBank != set) return Skip("the feed set did not change");
        FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
        Note("  feed set " + (set == 0 ? std::string("Ration") : record.Name));
        Grid& table = tables->vsgTab[1];
        const int cp = ColumnHeaded(table, "CP");
        if (cp == 0) return Skip("no CP column");
        const std::vector<float> before = ValuesOf(record, &FeedValues::CP);
        const std::vector<int> feeds = PlainFeeds(record);
        if (feeds.empty()) return Skip("no feed of its own values");
        const int feed = Pick(feeds);
        if (!TypeInto(table, table.FixedRows() + feed - 1, cp, FreshNumber(20))) return nullptr;
        MarkFeedValue(set, before, &FeedValues::CP, "CP", winkey::kTables, feed);
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
        return tables;
    }
    static int ColumnHeaded(const Grid& table, const std::string& heading) {
        for (int col = 1; col < table.Cols(); ++col)
            if (table.TextMatrix(0, col) == heading) return col;
        return 0;
    }
    // A step that cannot be taken, said in the steps shown: the move ends with nothing or false.
    struct Skipped {
        operator bool() const { return false; }
        operator std::string() const { return {}; }
        template <class T>
        operator T*() const {
            return nullptr;
        }
    };
    Skipped Skip(const std::string& why) {
        Note("  (" + why + ")");
        return {};
    }

    // View > Feed Tables: library feeds dragged into the ration.
    void LibraryFeedsIntoRation() {
        TablesForm* tables = FeedTablesShown();
        if (!tables || !DragLibraryFeedsIntoRation(*tables)) return;
        // The ration takes them at once, before the tables' OK checks what memory holds.
        MarkFeedList("", "");
        // Should the drop count as one of the view's edits, its OK keeps them all.
        if (tables->ViewEdited()) Press(winkey::kTables, true, [tables] { tables->ButtonClick(0); });
    }
    // Feeds of a library feedbank the tables show dragged into the ration: true when it took them.
    bool DragLibraryFeedsIntoRation(TablesForm& tables) {
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        if (!ration) return false;
        const std::vector<int> items = FeedSets(tables, [](int16_t set) {
            return set != 0 && g::Feedbanks(set).Custom != kYes && g::Feedbanks(set).NumberFeeds >= 3;
        });
        if (items.empty()) return Skip("no library feedbank");
        tables.ComboClick(Pick(items));
        const FeedBank& library = g::Feedbanks(tables.ShownFeedBank);
        Grid& table = tables.vsgTab[1];
        const int n = 1 + Below(3), first = 1 + Below(library.NumberFeeds - n + 1);
        Note("  " + std::to_string(n) + " feeds of " + library.Name + " from feed " + std::to_string(first));
        table.Select(first, 1);
        for (int r = 1; r < table.Rows(); ++r) table.SetIsSelected(r, r >= first && r < first + n);
        table.SelChange();
        if (table.OLEDrag() == 0) return Skip("no drag");
        const int had = g::RationBank.NumberFeeds;
        ration->vsgRation[0].UserDragDrop(MouseLeft, 0, 0, 0, had + 1, 0, DropEffectCopy);
        if (g::RationBank.NumberFeeds == had) return Skip("the ration took none");
        return true;
    }
    // The feeds the record holds now ("" the ration), kept at once, or pending in the window.
    void MarkFeedList(const std::string& holder, const std::string& window, bool ordered = false) {
        const FeedBank* record = Record(holder);
        if (!record) return;
        MarkFeedNames(holder, NamesOf(*record), window, ordered);
    }
    // The record's feeds as those names, a line each, kept at once, or pending in the window.
    void MarkFeedNames(const std::string& holder, const std::string& names, const std::string& window,
                       bool ordered = false) {
        RxMark m = RxNewMark(RxIn::FeedNames, "", names, holder, "feeds", window);
        m.ordered = ordered;
        m.what = (holder.empty() ? std::string("the ration's") : holder + "'s") + " feeds (" +
                 std::to_string(std::count(names.begin(), names.end(), '\n')) +
                 (ordered ? ", in their order)" : ")");
        Mark(m);
    }

    // View > Constants: the efficiency of protein use for milk.
    void Constants() {
        TablesForm* tables = ConstantsShown();
        if (!tables || !ConstantEntered(*tables)) return;
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }

    // View > Constants on the tab of efficiencies; null when it did not come.
    TablesForm* ConstantsShown() {
        if (!Click("mnuCurrView", 0)) return nullptr;
        auto* tables = RightPane<TablesForm>(winkey::kTables);
        if (!tables || tables->PassViewKey() != "constants") return nullptr;
        Register(tables->Messages(2).Msg, winkey::kTables);
        if (const int tab = TabPosition(tables->Tabs, "meteff")) tables->TabClick(tab);
        if (tables->PassTabKey() != "meteff") return Skip("no tab of efficiencies");
        return tables;
    }
    bool ConstantEntered(TablesForm& tables) {
        if (!TypeInto(tables.vsgTab[1], 3, 1, FreshNumber(50))) return false;
        Mark(RxNewMark(RxIn::KeyLine, "LactationProteinFactor", MemoryOfKey("LactationProteinFactor"), "",
                       "LactationProteinFactor", winkey::kTables));
        return true;
    }

    // Action > Make Mixes: ration feeds dropped in, the first mix named; or the first feed's share
    // typed, the rest going to the second mix, and both named.
    void MakeMixes() {
        DialogForm* dialog = MakeMixesWithFeeds();
        if (!dialog) return;
        Grid& grid = dialog->vsgDialog[0];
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

    // Action > Make Mixes with ration feeds dropped in; null when it did not come or took none.
    DialogForm* MakeMixesWithFeeds() {
        if (!Click("mnuActionMix", 2)) return nullptr;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "makemix") return nullptr;
        // A Cancel at the question of the one open kept it, its mixes named already.
        if (AnyPending(winkey::kDialog)) return nullptr;
        Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
        if (!DragRationRows(SomeRationFeeds(3))) return Skip("no drag");
        dialog->vsgDialog[0].UserDragDrop(MouseLeft, 0, 0, 0, 1, 0, DropEffectCopy);
        return dialog;
    }

    // Action > Optimize: a feed's price typed, then Cancel, which keeps prices, or left open.
    void OptimiserPrice() {
        if (!Click("mnuActionOptimize", 0)) return;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "znrptopt") return;
        Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
        if (const int tab = TabPosition(dialog->Tabs, "ingredients")) dialog->TabClick(tab);
        if (g::RationBank.NumberFeeds == 0) return Note("  (no ration feeds)");
        const std::vector<float> before = ValuesOf(g::RationBank, &FeedValues::UnitPrice);
        const int feed = 1 + Below(g::RationBank.NumberFeeds);
        if (!TypeInto(dialog->vsgDialog[0], feed, 1, FreshNumber(300))) return;
        MarkFeedValue(0, before, &FeedValues::UnitPrice, "price", winkey::kDialog, feed, true);
        LeaveOptimiser(*dialog);
    }
    // The optimiser's Cancel, or the dialog left open: its OK would run the optimisation.
    void LeaveOptimiser(DialogForm& dialog) {
        Leave(winkey::kDialog, nullptr, [&dialog] { dialog.ButtonClick(DialogClick::Cancel); });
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
        if (OptimiserBoundEntered(*dialog)) LeaveOptimiser(*dialog);
    }
    // The second nutrient's minimum typed with Enter, pending in the optimiser.
    bool OptimiserBoundEntered(DialogForm& dialog) {
        if (!TypeInto(dialog.vsgDialog[0], 2, 2, FreshNumber(0))) return false;
        Mark(RxNewMark(RxIn::KeyLine, "minPercent[2]", MemoryOfKey("minPercent[2]"), "", "minPercent[2]",
                       winkey::kDialog));
        return true;
    }

    // Action > Optimize: a ration feed's most, on the ingredients tab, then Cancel, which puts the
    // limits back, or left open.
    void OptimiserLimit() {
        if (!Click("mnuActionOptimize", 0)) return;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "znrptopt") return;
        Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
        if (const int tab = TabPosition(dialog->Tabs, "ingredients")) dialog->TabClick(tab);
        if (dialog->PassTabKey() != "ingredients") return Note("  (no tab of ingredients)");
        Grid& limits = dialog->vsgDialog[0];
        // The price, the least, then the most.
        const int most = 3;
        if (limits.Cols() <= most) return Note("  (no column of the most)");
        if (g::RationBank.NumberFeeds == 0) return Note("  (no ration feeds)");
        const std::vector<float> before = ValuesOf(g::RationBank, &FeedValues::MaxAmt);
        const int feed = 1 + Below(g::RationBank.NumberFeeds);
        if (!TypeInto(limits, feed, most, FreshNumber(40))) return;
        MarkFeedValue(0, before, &FeedValues::MaxAmt, "most", winkey::kDialog, feed);
        LeaveOptimiser(*dialog);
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

    // ---- A window holding its edits while another window or command changes the same records

    using Move = void (RandomExitSequences::*)();
    // The right-hand windows' and dialogs' edits that a move can leave holding their values.
    static const std::vector<Move>& RightHandEdits() {
        static const std::vector<Move> edits = {
            &RandomExitSequences::FeedTables,     &RandomExitSequences::FeedTablesRefused,
            &RandomExitSequences::Constants,      &RandomExitSequences::Farm,
            &RandomExitSequences::Environment,    &RandomExitSequences::Management,
            &RandomExitSequences::Animal,         &RandomExitSequences::FeedWindow,
            &RandomExitSequences::OptimiserPrice, &RandomExitSequences::OptimiserBound,
            &RandomExitSequences::OptimiserLimit, &RandomExitSequences::MakeMixes};
        return edits;
    }
    // One of those edits, its window left open holding it: true when a window holds it.
    bool HoldAnEdit(const std::vector<Move>& among) {
        held_.reset();
        holdOpen_ = true;
        (this->*Pick(among))();
        holdOpen_ = false;
        return held_.has_value();
    }
    // The window that held its edits answers now: OK, Cancel, or left open.
    void ReleaseHeld() {
        if (!held_) return;
        const Held held = *held_;
        held_.reset();
        if (!g::Forms.IsLoaded(held.form) || g::Forms.RightPaneWindow() != held.form)
            return Note("  (the window that held edits has gone)");
        Note("  back at the " + held.window + " window:");
        Leave(held.window, held.ok, held.cancel);
        CheckMemory("after that window's answer");
    }

    // View > Feed Tables: "abc" typed as a CP, which the checks refuse, and the tables left open.
    void FeedTablesRefused() {
        TablesForm* tables = FeedTablesShown();
        if (!tables) return;
        const int cp = ColumnHeaded(tables->vsgTab[1], "CP");
        const FeedBank& record =
            tables->ShownFeedBank == 0 ? g::RationBank : g::Feedbanks(tables->ShownFeedBank);
        if (cp == 0 || record.NumberFeeds == 0) return Note("  (no CP to type over)");
        // A feed that stands for an ingredient mix asks first whether to edit it at all.
        const int boxes = boxes_;
        if (TypeInto(tables->vsgTab[1], 1, cp, "abc") && boxes_ == boxes)
            return Fail("the feed tables took \"abc\" as a CP");
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }

    // ---- The ration window

    RationForm* RationShown() {
        if (g::frmMain.ChildOnLeft != winkey::kRation) return Skip("the ration window is not shown");
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        if (!ration || g::RationBank.NumberFeeds == 0) return Skip("no ration feeds");
        return ration;
    }
    // The amount of a ration feed (0 any), typed in the ration window: stored at once.
    void RationAmount(int row = 0) {
        RationForm* ration = RationShown();
        if (!ration) return;
        if (row == 0) row = 1 + Below(g::RationBank.NumberFeeds);
        if (!TypeInto(ration->vsgRation[0], row, 2, FreshNumber(2))) return;
        MarkAmount("", row);
    }
    static float RxFeedState::*StateField(float FeedValues::*field) {
        if (field == &FeedValues::CP) return &RxFeedState::cp;
        if (field == &FeedValues::UnitPrice) return &RxFeedState::price;
        if (field == &FeedValues::MaxAmt) return &RxFeedState::most;
        return &RxFeedState::amount;
    }
    // The amount the record's feed holds now, kept at once; typed for it, or worked out from a share.
    void MarkAmount(const std::string& holder, int feed, bool typed = true) {
        FeedBank* record = Record(holder);
        if (!record || feed > record->NumberFeeds) return;
        // Amounts worked out from shares repeat from feed to feed: only a typed one is the feed's own.
        if (typed) Typed(*record, feed, &RxFeedState::amount, "the amount");
        const std::string name = TrimBlanks(record->Feeds(feed).Name);
        RxMark m = RxNewMark(RxIn::Amount, "", DocNumber(record->Values(feed).WeightFed), holder,
                             "amount of " + name);
        m.feed = name;
        m.named = FeedsNamed(*record, name);
        m.identity = record->Feeds(feed).Identity;
        Mark(m);
    }
    // A ration feed deleted with the Delete key: gone at once.
    void RationDelete() {
        RationForm* ration = RationShown();
        if (!ration || g::RationBank.NumberFeeds < 2) return;
        Grid& grid = ration->vsgRation[0];
        const int row = 1 + Below(g::RationBank.NumberFeeds);
        Note("  ration feed " + std::to_string(row) + " (" + TrimBlanks(g::RationBank.Feeds(row).Name) +
             "), the Delete key");
        PickRow(grid, row);
        const std::string before = NamesOf(g::RationBank);
        const int32_t identity = g::RationBank.Feeds(row).Identity;
        const std::string mix = MixLinesName(g::RationBank, row);
        grid.UserKeyDown(KeyCodeDelete, 0);
        if (NamesOf(g::RationBank) == before) return Note("  (nothing deleted)");
        if (!FeedOfIdentityAnywhere(identity).record) FeedDeleted(identity, "", mix);
        MarkFeedList("", "");
    }
    // The ration sorted by a click on its name's or amount's heading: in that order at once.
    void RationSort() {
        RationForm* ration = RationShown();
        if (!ration || g::RationBank.NumberFeeds < 2) return;
        const int col = 1 + Below(2);
        Note(std::string("  sorted by its ") + (col == 1 ? "names" : "amounts"));
        const std::string before = NamesOf(g::RationBank);
        ration->vsgRation[0].UserSortByColumn(col);
        if (NamesOf(g::RationBank) == before) return Note("  (the order stayed)");
        MarkFeedList("", "", true);
    }
    // With the feed tables on the right: library feeds dragged into the ration, and an amount typed
    // for the last.
    void LibraryFeedIntoRationAndAmount() {
        auto* tables = RightPane<TablesForm>(winkey::kTables);
        if (!tables || tables->PassViewKey() != "dict") {
            Note("  (no feed tables to drag from: an amount instead)");
            return RationAmount();
        }
        if (!RationShown() || !DragLibraryFeedsIntoRation(*tables)) return;
        MarkFeedList("", "");
        RationAmount(g::RationBank.NumberFeeds);
    }
    // A right-hand window or dialog left holding an edit; an amount typed, library feeds dragged in,
    // a feed deleted, or the ration sorted in the ration window; then that window's answer.
    void RationWhileAWindowHolds() {
        if (!HoldAnEdit(RightHandEdits())) return;
        switch (Below(4)) {
            case 0:
                RationAmount();
                break;
            case 1:
                LibraryFeedIntoRationAndAmount();
                break;
            case 2:
                RationDelete();
                break;
            default:
                RationSort();
        }
        CheckMemory("after the ration window's change");
        ReleaseHeld();
    }

    // ---- The feedbank and mix window

    CopyFeedForm* ListShown() {
        auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
        if (!list || g::frmMain.ChildOnLeft != winkey::kCopyFeed || list->PassFBIndx() < 1)
            return Skip("no feedbank or mix on the left");
        return list;
    }
    static int FeedsNamed(const FeedBank& record, const std::string& name) {
        int count = 0;
        for (int i = 1; i <= record.NumberFeeds; ++i) count += TrimBlanks(record.Feeds(i).Name) == name;
        return count;
    }
    // A feed of no ingredient mix, whose name no other feed of the record has, renamed in the list.
    void ListName(CopyFeedForm& list) {
        FeedBank& record = g::Feedbanks(list.PassFBIndx());
        std::vector<int> feeds;
        for (int i : PlainFeeds(record))
            if (FeedsNamed(record, TrimBlanks(record.Feeds(i).Name)) == 1) feeds.push_back(i);
        if (feeds.empty()) return Note("  (no feed to rename)");
        const int row = Pick(feeds);
        const std::string old = TrimBlanks(record.Feeds(row).Name), fresh = FreshName("Renamed");
        Note("  " + record.Name + "'s feed " + std::to_string(row) + " (" + old + ") renamed " + fresh);
        if (!TypeInto(list.vsgCopyFeed, row, 1, fresh)) return;
        if (TrimBlanks(record.Feeds(row).Name) != fresh) return Note("  (the name stayed)");
        FollowRename(record.Name, old, fresh, record.Feeds(row).Identity);
        MarkFeedList(record.Name, "");
    }
    // The marks of a feed follow its new name; of those that know the feed they were typed for, only
    // the renamed feed's (the record may hold another feed of the old name). A value typed may be on
    // any feed of a name it had: it has that name too.
    void FollowRename(const std::string& holder, const std::string& old, const std::string& fresh,
                      int32_t identity, bool lists = true) {
        const auto other = [identity](int32_t typedFor) { return typedFor != 0 && typedFor != identity; };
        const auto renamed = [&](std::string& text, const std::string& from, const std::string& to) {
            const size_t at = text.rfind(from);
            if (at != std::string::npos && at + from.size() == text.size()) text.replace(at, from.size(), to);
        };
        // Its place in its record, where a list in its order names it; whether it stands for a mix,
        // whose name goes with it.
        const RxFeedAt feed = FeedOfIdentityAnywhere(identity);
        const bool mixLine = feed.record && feed.record->Feeds(feed.feed).IsIngredientMix == kYes;
        for (RxMark& m : marks_) {
            if (m.gone || m.holder != holder) continue;
            if (m.in == RxIn::FeedNames) {
                if (!lists) continue;
                std::vector<std::string> lines;
                std::istringstream in(m.text);
                for (std::string line; std::getline(in, line);) lines.push_back(line);
                const size_t place = size_t(feed.feed - 1);
                if (m.ordered && feed.record && place < lines.size() && lines[place] == old) {
                    lines[place] = fresh;
                } else if (const auto first = std::find(lines.begin(), lines.end(), old);
                           first != lines.end()) {
                    *first = fresh;
                }
                m.text.clear();
                for (const std::string& line : lines) m.text += line + "\n";
            } else if (m.in == RxIn::IngMix) {
                if (!mixLine || m.feed != old) continue;
                m.feed = fresh;
                m.what = (holder.empty() ? std::string("the ration's") : holder + "'s") + " ingredient mix " +
                         fresh + " of " + m.text + " feeds";
            } else if (m.feed == old && !other(m.identity)) {
                m.feed = fresh;
                renamed(m.field, " of " + old, " of " + fresh);
                m.what =
                    (holder.empty() ? std::string("the session") : holder) + "'s " + m.field + " " + m.text;
            }
        }
    }
    // The marks of the feed of the holder follow the name a window's OK kept for it; the lists of
    // the record's feeds the window changed name it already.
    void FollowRenameKept(const std::string& holder, const std::string& old, int32_t identity) {
        const RxFeedAt at = FeedOfIdentityAnywhere(identity);
        if (at.record != Record(holder)) return;
        if (const std::string now = TrimBlanks(at.record->Feeds(at.feed).Name); now != old)
            FollowRename(holder, old, now, identity, false);
    }
    // A share typed in a mix's list, and the rest shared out over its other feeds, so that the shares
    // still add up to 100: the feeds' amounts change at once.
    void ListShare(CopyFeedForm& list) {
        FeedBank& record = g::Feedbanks(list.PassFBIndx());
        const int n = record.NumberFeeds;
        if (record.FBType != fbtype::kMix || n < 2) return Note("  (no mix's shares to change)");
        const int row = 1 + Below(n), share = 5 + Below(60);
        std::vector<int> shares(size_t(n), (100 - share) / (n - 1));
        shares[size_t(row - 1)] = share;
        shares[size_t(row == n ? n - 2 : n - 1)] += (100 - share) % (n - 1);
        Note("  " + record.Name + "'s feed " + std::to_string(row) + " given a share of " +
             std::to_string(share) + ", the others the rest");
        TypeShares(list, shares);
    }
    // The shares typed feed by feed: the feeds' amounts change at once.
    void TypeShares(CopyFeedForm& list, const std::vector<int>& shares) {
        const FeedBank& record = g::Feedbanks(list.PassFBIndx());
        const int n = record.NumberFeeds;
        const std::vector<float> before = ValuesOf(record, &FeedValues::WeightFed);
        for (int r = 1; r <= n; ++r)
            if (!TypeInto(list.vsgCopyFeed, r, 2, std::to_string(shares[size_t(r - 1)]))) return;
        if (record.NumberFeeds != n) return Note("  (the mix's feeds changed)");
        for (int r = 1; r <= n; ++r)
            if (record.Values(r).WeightFed != before[size_t(r - 1)]) MarkAmount(record.Name, r, false);
    }
    // The mix on the left, whose shares the window refused to leave at, made whole: a total typed
    // when it had none (its feeds' amounts all 0), then shares adding up to 100.
    void MixSharesToHundred() {
        sharesRefused_ = false;
        CopyFeedForm* list = ListShown();
        if (!list) return;
        const FeedBank& record = g::Feedbanks(list->PassFBIndx());
        const int n = record.NumberFeeds;
        if (record.FBType != fbtype::kMix || n < 1) return Note("  (no mix's shares to put right)");
        Note("  " + record.Name + "'s shares put right, to add up to 100");
        float total = 0;
        try {
            total = ParseSingle(list->TotalText);
        } catch (const RunTimeError&) {
            total = 0;
        }
        if (!(total > 0) && !list->LeaveTotalBox(std::to_string(10 + Below(20))))
            return Note("  (the total was refused)");
        std::vector<int> shares(size_t(n), 100 / n);
        shares.back() += 100 % n;
        TypeShares(*list, shares);
    }
    // Ration feeds dragged into the list, or a feed deleted there with the Delete key.
    void ListFeeds(CopyFeedForm& list) {
        const std::string name = g::Feedbanks(list.PassFBIndx()).Name;
        const std::string before = NamesOf(g::Feedbanks(list.PassFBIndx()));
        if (Chance(2)) {
            Note("  ration feeds dragged into " + name + "'s list");
            if (!DragRationRows(SomeRationFeeds(2))) return Note("  (no drag)");
            list.vsgCopyFeed.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectCopy);
            // What the ration's feeds held pending went along with them.
            for (RxMark& m : marks_)
                if (m.fate == RxFate::Pending && m.in == RxIn::FeedRow && m.holder.empty()) m.copied = true;
        } else {
            const FeedBank& record = g::Feedbanks(list.PassFBIndx());
            if (record.NumberFeeds < 2) return Note("  (no feed to spare)");
            const int row = 1 + Below(record.NumberFeeds);
            Note("  " + name + "'s feed " + std::to_string(row) + " (" + TrimBlanks(record.Feeds(row).Name) +
                 "), the Delete key");
            const int32_t identity = record.Feeds(row).Identity;
            const std::string mix = MixLinesName(record, row);
            PickRow(list.vsgCopyFeed, row);
            list.vsgCopyFeed.UserKeyDown(KeyCodeDelete, 0);
            if (!FeedOfIdentityAnywhere(identity).record) FeedDeleted(identity, name, mix);
        }
        const FeedBank* record = Record(name);
        if (record && NamesOf(*record) != before) MarkFeedList(name, "");
    }
    // The feed window on a ration feed; then a feedbank or mix of the user's shown in the list on the
    // left, as the list window's own tests show it beside the feed window, and a feed picked there,
    // which the feed window follows; then its CP typed there and held.
    // The feed window opened on a ration feed (its close question registered when asked), then a
    // feedbank or mix of the user's shown in the list on the left and one of its feeds picked there,
    // which the feed window follows: the set, or 0 when there was none to show.
    int16_t FeedWindowBesideAList(bool registerQuestion) {
        const std::vector<int16_t> sets = UsersRecords();
        if (sets.empty()) {
            Skip("no feedbank or mix of the user's");
            return 0;
        }
        if (auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
            ration && g::RationBank.NumberFeeds > 0)
            ration->vsgRation[0].Select(1, 1);
        if (!Click("mnuCurrView", 5) || !RightPane<FeedForm>(winkey::kFeed)) {
            Skip("no feed window");
            return 0;
        }
        if (registerQuestion)
            Register(RightPane<FeedForm>(winkey::kFeed)->Messages(kFeedMsgSaveQuestion).Msg, winkey::kFeed);
        // The question of the window the feed window replaced may have changed the records: what
        // there is to show is known only now.
        const std::vector<int16_t> now = UsersRecords();
        if (now.empty()) {
            Skip("no feedbank or mix of the user's left");
            return 0;
        }
        const int16_t set = Pick(now);
        auto& list = g::Forms.Load<CopyFeedForm>(winkey::kCopyFeed);
        list.SetPassFBIndx(set);
        g::Forms.Show(list);
        if (!ListShown()) return 0;
        const std::vector<int> plain = PlainFeeds(g::Feedbanks(set));
        if (plain.empty()) {
            Skip("no feed of its own values in the list");
            return 0;
        }
        const int row = Pick(plain);
        Note("  " + g::Feedbanks(set).Name + "'s feed " + std::to_string(row) + " picked in its list");
        list.vsgCopyFeed.Select(row, 1);
        return set;
    }
    bool FeedWindowOnAList() {
        const int16_t set = FeedWindowBesideAList(false);
        if (set == 0) return false;
        auto* form = RightPane<FeedForm>(winkey::kFeed);
        if (!form || form->LoadedFBIndx() != set) return Skip("the feed window did not follow");
        holdOpen_ = true;
        FeedWindowCP(*form);
        holdOpen_ = false;
        return held_.has_value();
    }
    // The feed tables, or the feed window, holding a CP of a feedbank or mix of the user's; then a
    // name, a share or the feeds changed in that record's list on the left; then that window's answer.
    void ListWhileAWindowHolds() {
        EnsureAUsersRecord();
        held_.reset();
        if (Chance(2)) {
            holdOpen_ = true;
            TablesForm* tables = FeedTablesCP(false);
            holdOpen_ = false;
            if (!tables || !held_) return;
            Note("  the tables' button for the feed set's list");
            tables->ButtonClick(2);
        } else if (!FeedWindowOnAList()) {
            return ReleaseHeld();
        }
        CopyFeedForm* list = ListShown();
        if (list) {
            switch (Below(3)) {
                case 0:
                    ListName(*list);
                    break;
                case 1:
                    ListShare(*list);
                    break;
                default:
                    ListFeeds(*list);
            }
            CheckMemory("after the list's change");
        }
        ReleaseHeld();
    }

    // ---- The boxes of the toolbar and the calculation parameter

    // Another item chosen in the units (0) or basis (1) box.
    void SwitchABox(int box) {
        ChoiceBox& choice = g::frmMain.Menus.Box(box);
        const int items = static_cast<int>(choice.Items.size());
        if (!choice.Enabled || items < 2) return Note("  (the box is off)");
        int index = Below(items - 1);
        if (index >= choice.ListIndex) ++index;
        Note(std::string("  the ") + (box == 0 ? "units" : "basis") + " box: " + choice.Items[size_t(index)]);
        g::frmMain.SetBoxChoice(box, index);
    }
    static bool MetricAsFed() { return g::CurrentSession.Metric == kYes && g::CurrentSession.AsFed == kYes; }
    // A value typed over a cell, its editor left open: the user has not pressed Enter.
    bool TypeOpen(Grid& grid, int row, int col, const std::string& text) {
        NoteFeedsJoined();
        grid.Select(row, col);
        if (!grid.EditCell(row, col)) return Skip("the cell opens no editor");
        grid.UserEditText(text);
        Note("  typed " + text + ", the editor left open");
        return true;
    }
    // In a metric session fed as fed: the milk in the animal window, the distance walked in the
    // management view, or a ration feed's amount typed and left open in its editor; then the units
    // box switched to imperial, or the basis box to dry matter. The value is the one typed in the units
    // it was typed in.
    void OpenEditorThenSwitch() {
        switch (Below(3)) {
            case 0: {
                if (!Click("mnuCurrView", 2)) return;
                auto* form = RightPane<AnimalForm>(winkey::kAnimal);
                if (!form) return;
                Register(form->Messages(kMsgSaveQuestion).Msg, winkey::kAnimal);
                // The milk's cell keeps two decimals.
                char typed[16];
                std::snprintf(typed, sizeof typed, "31.%02d", ++serial_ % 100);
                if (!TypeOpen(form->vsgAnimal[kMilkGrid], 0, 1, typed)) return;
                Mark(RxNewMark(RxIn::KeyLine, "MilkProduction",
                               DocNumber(StoredWeight(ParseSingle(typed), false)), "", "MilkProduction",
                               winkey::kAnimal));
                SwitchToImperialOrDryMatter(0);
                return Leave(
                    winkey::kAnimal, [form] { form->OkClick(); }, [form] { form->CancelClick(); });
            }
            case 1: {
                if (!Click("mnuCurrView", 4)) return;
                auto* form = RightPane<MiscForm>(winkey::kMisc);
                if (!form || form->PassViewKey() != "mgmt") return;
                Register(form->Messages(2).Msg, winkey::kMisc);
                const std::string metres = std::to_string(100 + ++serial_);
                if (!TypeOpen(form->vsgMisc, 5, 1, metres)) return;
                Mark(RxNewMark(RxIn::KeyLine, "DistanceWalkedFlat",
                               DocNumber(DistanceStored(ParseSingle(metres), true)), "", "DistanceWalkedFlat",
                               winkey::kMisc));
                SwitchToImperialOrDryMatter(0);
                return Leave(
                    winkey::kMisc, [form] { form->OkClick(); }, [form] { form->CancelClick(); });
            }
            default: {
                RationForm* ration = RationShown();
                if (!ration) return;
                const int row = 1 + Below(g::RationBank.NumberFeeds);
                const std::string typed = FreshNumber(30), stored = DocNumber(ParseSingle(typed));
                if (!TypeOpen(ration->vsgRation[0], row, 2, typed)) return;
                // The ration window stores an amount at once: the switch takes it as kilograms as fed.
                RxMark m = RxNewMark(RxIn::Amount, "", stored, "",
                                     "amount of " + TrimBlanks(g::RationBank.Feeds(row).Name));
                m.feed = TrimBlanks(g::RationBank.Feeds(row).Name);
                m.named = FeedsNamed(g::RationBank, m.feed);
                m.identity = g::RationBank.Feeds(row).Identity;
                Mark(m);
                SwitchToImperialOrDryMatter(Below(2));
            }
        }
    }
    void SwitchToImperialOrDryMatter(int box) {
        if (!g::frmMain.Menus.Box(box).Enabled) return Note("  (the box is off)");
        Note(box == 0 ? "  the units box: imperial" : "  the basis box: dry matter");
        g::frmMain.SetBoxChoice(box, 0 + box);
    }
    // The units or basis box switched: while a window holds an edit, after a value left open in its
    // editor, or alone.
    void UnitsOrBasis() {
        held_.reset();
        if (MetricAsFed() && Chance(2)) return OpenEditorThenSwitch();
        if (Chance(2)) HoldAnEdit(RightHandEdits());
        SwitchABox(Below(2));
        CheckMemory("after the switch");
        ReleaseHeld();
    }
    // Action > Change Calculation Parameter, alone or while a window holds an edit (the constants
    // view most often): memory keeps the new value for the session; no file holds it.
    void CalculationParameter() {
        if (Chance(3)) {
            HoldAnEdit(RightHandEdits());
        } else {
            held_.reset();
            if (Chance(4)) {
                holdOpen_ = true;
                Constants();
                holdOpen_ = false;
            }
        }
        ChangeCalculationParameter();
        CheckMemory("after the calculation parameter");
        ReleaseHeld();
    }
    // Action > Change Calculation Parameter, a new value typed.
    void ChangeCalculationParameter() {
        calculationParameter_ = FreshNumber(1);
        const bool clicked = Click("mnuActionParm", 0);
        const std::string typed = std::exchange(calculationParameter_, "");
        if (clicked && DocNumber(g::UserParameters.CalcParameter) == DocNumber(ParseSingle(typed))) {
            RxMark m =
                RxNewMark(RxIn::KeyLine, "CalcParameter", DocNumber(ParseSingle(typed)), "", "CalcParameter");
            m.noFile = true;
            Mark(m);
        }
    }

    // ---- Same-named feeds

    // A feed of a feedbank or mix of the user's named as a ration feed: the optimiser's Cancel keeps
    // the ration feed's price typed there; then the feed tables take a CP for the other feed; then
    // their OK, Cancel, or a save of that record. The offers to same-named feeds are answered from
    // the seed.
    void SameNamedFeeds() {
        EnsureAUsersRecord();
        std::vector<std::pair<int16_t, int>> pairs;
        for (int k = g::Feedbanks.LBound(); k <= g::Feedbanks.UBound(); ++k) {
            const FeedBank& bank = g::Feedbanks(k);
            if (bank.Custom != kYes) continue;
            for (int i : PlainFeeds(bank))
                if (FeedsNamed(g::RationBank, TrimBlanks(bank.Feeds(i).Name)) > 0)
                    pairs.emplace_back(static_cast<int16_t>(k), i);
        }
        if (pairs.empty()) return Note("  (no feed of the user's named as a ration feed)");
        const auto [set, feed] = Pick(pairs);
        const std::string name = TrimBlanks(g::Feedbanks(set).Feeds(feed).Name),
                          holder = g::Feedbanks(set).Name;
        Note("  " + name + ", in the ration and in " + holder);
        if (!Click("mnuActionOptimize", 0)) return;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "znrptopt") return;
        Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
        if (const int tab = TabPosition(dialog->Tabs, "ingredients")) dialog->TabClick(tab);
        // The ration's row once the question the click brought is answered: its No may put rows back.
        int row = 0;
        for (int i = 1; i <= g::RationBank.NumberFeeds && row == 0; ++i)
            if (TrimBlanks(g::RationBank.Feeds(i).Name) == name) row = i;
        if (row == 0) return Note("  (the ration's feed went)");
        const std::vector<float> prices = ValuesOf(g::RationBank, &FeedValues::UnitPrice);
        if (!TypeInto(dialog->vsgDialog[0], row, 1, FreshNumber(300))) return;
        MarkFeedValue(0, prices, &FeedValues::UnitPrice, "price", winkey::kDialog, row, true);
        Press(winkey::kDialog, false, [dialog] { dialog->ButtonClick(DialogClick::Cancel); });
        TablesForm* tables = FeedTablesShown();
        if (!tables || !Loaded(holder)) return;
        int16_t now = 0;
        for (int k = g::Feedbanks.LBound(); k <= g::Feedbanks.UBound() && now == 0; ++k)
            if (g::Feedbanks(k).Name == holder) now = static_cast<int16_t>(k);
        const std::vector<int> items = FeedSets(*tables, [now](int16_t s) { return s == now; });
        if (items.empty()) return Note("  (the tables do not list it)");
        tables->ComboClick(items.front());
        const FeedBank& record = g::Feedbanks(now);
        const int cp = ColumnHeaded(tables->vsgTab[1], "CP");
        if (cp == 0 || feed > record.NumberFeeds || TrimBlanks(record.Feeds(feed).Name) != name)
            return Note("  (the feed moved)");
        const std::vector<float> before = ValuesOf(record, &FeedValues::CP);
        if (!TypeInto(tables->vsgTab[1], tables->vsgTab[1].FixedRows() + feed - 1, cp, FreshNumber(20)))
            return;
        MarkFeedValue(now, before, &FeedValues::CP, "CP", winkey::kTables, feed);
        if (Chance(3)) {
            Note("  File > Save of " + holder);
            return SaveRecord(now);
        }
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }
    // File > Save Feedbank or Save Mix of the record: its item in the menu's list.
    void SaveRecord(int16_t set) {
        const char* list = g::Feedbanks(set).FBType == fbtype::kMix ? "mnuSaveMix" : "mnuSaveFB";
        for (MenuItem* item : g::frmMain.Menus.Array(list))
            if (!item->Caption.empty() && std::atoi(item->Tag.c_str()) == set) {
                recordSavedAs_.clear();
                Click(list, item->Index);
                // What the file holds, for the check when it is read back.
                if (!recordSavedAs_.empty()) RecordSaved(recordSavedAs_);
                return;
            }
        Note("  (no menu item saves it)");
    }
    // File > Save of a feedbank or mix of the user's.
    void SaveAFeedbankOrMix() {
        std::vector<int16_t> sets;
        for (int k = g::Feedbanks.LBound(); k <= g::Feedbanks.UBound(); ++k)
            if (g::Feedbanks(k).Custom == kYes && g::Feedbanks(k).NumberFeeds > 0)
                sets.push_back(static_cast<int16_t>(k));
        if (sets.empty()) return Note("  (no feedbank or mix of the user's)");
        const int16_t set = Pick(sets);
        Note("  " + g::Feedbanks(set).Name);
        SaveRecord(set);
    }

    // ---- The feed tables' rows

    // The kept feeds of the ration and of each record of the user's, and each ingredient mix there,
    // as the ledger's start for a change the tables hold: what the tables' Cancel puts back.
    void NoteFeedListsHeld() {
        // The ration belongs to the session open, if any.
        std::vector<std::string> holders;
        if (g::Forms.Find<RationForm>(winkey::kRation)) holders.push_back("");
        // The mixes of a Make Mixes still open are its own: its OK drops their lines of no share, and
        // its Cancel the mixes.
        std::vector<int16_t> making;
        if (auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog)) making = dialog->MakeMixIndexes();
        for (int k = g::Feedbanks.LBound(); k <= g::Feedbanks.UBound(); ++k)
            if (g::Feedbanks(k).Custom == kYes &&
                std::find(making.begin(), making.end(), static_cast<int16_t>(k)) == making.end())
                holders.push_back(g::Feedbanks(k).Name);
        for (const std::string& holder : holders) {
            const FeedBank* record = Record(holder);
            bool pending = false, known = false;
            for (const RxMark& m : marks_) {
                if (m.gone || m.holder != holder || (holder.empty() && m.session != session_)) continue;
                if (m.in == RxIn::FeedNames && m.fate == RxFate::Pending) pending = true;
                if (m.in == RxIn::FeedNames && m.fate == RxFate::Kept && !m.replaced) known = true;
            }
            if (pending || !record) continue;
            if (!known) {
                RxMark m = RxNewMark(RxIn::FeedNames, "", NamesOf(*record), holder, "feeds");
                m.what = (holder.empty() ? std::string("the ration's") : holder + "'s") + " feeds (" +
                         std::to_string(record->NumberFeeds) + ") as they were";
                m.mayLeaveUnsaved = true;
                Mark(m);
            }
            for (const FeedBank& mix : g::IngMixBanks) {
                if (mix.ParentID != record->ID || FeedsNamed(*record, TrimBlanks(mix.Name)) == 0) continue;
                bool noted = false;
                for (const RxMark& m : marks_)
                    noted = noted ||
                            (!m.gone && !m.replaced && m.in == RxIn::IngMix && m.holder == holder &&
                             m.feed == TrimBlanks(mix.Name) && (!holder.empty() || m.session == session_));
                if (noted) continue;
                RxMark m = RxNewMark(RxIn::IngMix, "", std::to_string(mix.NumberFeeds), holder,
                                     "ingredient mix " + TrimBlanks(mix.Name));
                m.feed = TrimBlanks(mix.Name);
                m.what = (holder.empty() ? std::string("the ration's") : holder + "'s") + " ingredient mix " +
                         m.feed + " of " + m.text + " feeds";
                m.mayLeaveUnsaved = true;
                Mark(m);
            }
        }
    }
    std::map<std::string, std::string> FeedLists() const {
        std::map<std::string, std::string> lists = {{"", NamesOf(g::RationBank)}};
        for (const FeedBank& bank : g::Feedbanks)
            if (bank.Custom == kYes) lists[bank.Name] = NamesOf(bank);
        return lists;
    }
    // The tables' grid has the focus: the edit commands are the tables'.
    static void FocusOn(TablesForm& tables) { FocusOn(tables, tables.vsgTab[1]); }
    // The window's grid has the focus, as a click in it gives it: the edit commands are that window's.
    static void FocusOn(ChildWindow& window, Grid& grid) {
        g::Forms.Activate(nullptr);
        g::Forms.Activate(&window);
        window.SetActiveControlGrid(&grid);
        window.Activated();
    }
    bool ToolbarOn(const std::string& key) {
        const ToolbarButton* button = g::frmMain.Menus.Button(key);
        if (!button || !button->Enabled) return Skip("the toolbar's " + key + " is off");
        g::frmMain.ToolbarClick(key, 0, 0);
        SpreadsDone();
        FollowMovedFeeds();
        return true;
    }
    // View > Feed Tables on the ration or a feedbank or mix of the user's: a feed (often one that
    // stands for an ingredient mix) deleted with the Delete key, Edit > Delete or the toolbar's
    // Delete; or cut or copied, from the menu or the toolbar, and pasted into the set shown or another
    // one. Then the tables' OK, Cancel, or left open: the change is the tables' own.
    void TablesRows() {
        if (Chance(3))
            OpenGrainsFeedbank();
        else
            EnsureAUsersRecord();
        TablesForm* tables = FeedTablesShown();
        if (!tables) return;
        const auto ours = [](int16_t set) {
            const FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
            return set == 0 || record.Custom == kYes;
        };
        // A record keeps a feed: one without feeds is no longer saved, nor asked about.
        const std::vector<int> items = FeedSets(*tables, [&](int16_t set) {
            return ours(set) && (set == 0 ? g::RationBank : g::Feedbanks(set)).NumberFeeds > 1;
        });
        if (items.empty()) return Note("  (no feeds of the user's)");
        // A feedbank or mix more often than the ration.
        std::vector<int> records;
        for (int i : items)
            if (tables->ComboFeedSets[size_t(i)] != 0) records.push_back(i);
        const int item = !records.empty() && !Chance(3) ? Pick(records) : Pick(items);
        tables->ComboClick(item);
        const int16_t set = tables->ShownFeedBank;
        const FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
        if (set != tables->ComboFeedSets[size_t(item)] || record.NumberFeeds < 2)
            return Note("  (the feed set did not change)");
        NoteFeedListsHeld();
        const std::map<std::string, std::string> before = FeedLists();
        Grid& table = tables->vsgTab[1];
        std::vector<int> mixes;
        for (int i = 1; i <= record.NumberFeeds; ++i)
            if (record.Feeds(i).IsIngredientMix == kYes) mixes.push_back(i);
        const int feed = !mixes.empty() && Chance(2) ? Pick(mixes) : 1 + Below(record.NumberFeeds);
        Note("  feed set " + (set == 0 ? std::string("Ration") : record.Name) + ", feed " +
             std::to_string(feed) + " (" + TrimBlanks(record.Feeds(feed).Name) + ")");
        const int how = Below(5);
        if (how < 3)
            DeleteInTables(*tables, table.FixedRows() + feed - 1, how);
        else
            CutOrCopyAndPaste(*tables, table.FixedRows() + feed - 1, FeedSets(*tables, ours));
        if (g::Forms.Find<TablesForm>(winkey::kTables) != tables) return Note("  (the tables went)");
        bool changed = false;
        const int group = ++groups_;
        for (const auto& [holder, names] : before) {
            const FeedBank* now = Record(holder);
            if (!now || NamesOf(*now) == names) continue;
            MarkFeedList(holder, winkey::kTables);
            marks_.back().group = group;
            changed = true;
        }
        if (!changed) Note("  (no feeds changed)");
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }

    // The feed of the table's row deleted with the Delete key (0), Edit > Delete (1) or the
    // toolbar's Delete (2).
    void DeleteInTables(TablesForm& tables, int row, int how) {
        Grid& table = tables.vsgTab[1];
        PickRow(table, row);
        FocusOn(tables);
        switch (how) {
            case 0:
                Note("  the Delete key");
                table.UserKeyDown(KeyCodeDelete, 0);
                break;
            case 1:
                Note("  Edit > Delete");
                Click("mnuEdit", 5);
                break;
            default:
                Note("  the toolbar's Delete");
                ToolbarOn("delete");
        }
    }
    // The feed of the table's row cut or copied, from the menu or the toolbar, and pasted at the end
    // of the feed set shown or of another one among those.
    void CutOrCopyAndPaste(TablesForm& tables, int row, const std::vector<int>& targets) {
        Grid& table = tables.vsgTab[1];
        PickRow(table, row);
        FocusOn(tables);
        const bool cut = Chance(2);
        const bool menu = Chance(2);
        const FeedBank& from = FeedSetShown(tables);
        const int feed = row - table.FixedRows() + 1;
        if (feed < 1 || feed > from.NumberFeeds) return;
        const RxLine line = LinesOfRecord(from)[size_t(feed - 1)];
        const int32_t identity = from.Feeds(feed).Identity;
        Note(std::string("  ") + (menu ? "Edit > " : "the toolbar's ") + (cut ? "Cut" : "Copy"));
        if (menu ? !Click("mnuEdit", cut ? 2 : 3) : !ToolbarOn(cut ? "cut" : "copy")) return;
        const int into = Pick(targets);
        if (into != tables.ShownFeedSetItem) {
            tables.ComboClick(into);
            Note("  feed set " + tables.ComboItems[size_t(into)]);
        }
        if (table.Rows() > table.FixedRows()) PickRow(table, table.Rows() - 1);
        FocusOn(tables);
        const bool pasteMenu = Chance(2);
        Note(std::string("  ") + (pasteMenu ? "Edit > Paste" : "the toolbar's Paste"));
        const RxPaste paste = PasteComing(HolderOf(FeedSetShown(tables)), line, cut ? identity : 0);
        if (pasteMenu)
            Click("mnuEdit", 4);
        else
            ToolbarOn("paste");
        CheckPaste(paste, winkey::kTables);
    }

    // ---- A value left in its cell editor while the user goes on elsewhere

    // A cell editor the user typed into and left open, and the feed it was opened on.
    struct OpenEdit {
        Grid* grid = nullptr;
        ChildWindow* form = nullptr;
        std::string window;
        // The window whose OK keeps the value; "" when it is kept at once.
        std::string pendingIn;
        bool keptByNo = false;
        int32_t identity = 0;
        std::string holder, feed;
        // The field the value goes to: a value of the feed (its amount for a mix's share), or, null,
        // the feed's name.
        float FeedValues::*field = nullptr;
        std::string what;
        std::string typed;
        bool share = false;
        bool refused = false;
    };
    // The text typed over the grid's cell, key by key, and no Enter: its editor stays open.
    bool TypeOver(Grid& grid, int row, int col, const std::string& text) {
        NoteFeedsJoined();
        grid.Select(row, col);
        grid.UserKeyPress(text.substr(0, 1));
        if (!grid.IsEditing()) return Skip("the cell opens no editor");
        grid.UserEditText(text);
        Note("  " + text + " typed, no Enter");
        return true;
    }
    // The user clicks the feed's row (choosing it, where the grid chooses rows) and types over the
    // cell of the column. While another editor is open, the click is a press on the cell: the press
    // takes that editor before it chooses the cell, and what the take redraws (the feed tables go
    // back to their first cell) cannot move the cell from under the keys typed next.
    bool Opened(OpenEdit& e, Grid& grid, ChildWindow& form, FeedBank& record, int feed, int row, int col,
                const std::string& text, bool choosesRows = true, const OpenEdit* other = nullptr) {
        if (other && other->grid && g::Forms.IsLoaded(other->form) && other->grid->IsEditing()) {
            Note("  a press on the cell, the other editor still open");
            PressOn(form, grid, row, col);
        } else {
            FocusOn(form, grid);
            if (choosesRows) PickRow(grid, row);
        }
        e.grid = &grid;
        e.form = &form;
        e.window = form.Key();
        e.identity = record.Feeds(feed).Identity;
        e.holder = &record == &g::RationBank ? "" : record.Name;
        e.feed = TrimBlanks(record.Feeds(feed).Name);
        e.typed = text;
        Note("  " + e.what + " of " + e.feed + " (" + RxSetName(record) + ") in the " + e.window +
             " window:");
        return TypeOver(grid, row, col, text);
    }
    // In the pane on the left: a ration feed's amount, or a name or share in a feedbank's or mix's
    // list.
    bool OpenOnTheLeft(OpenEdit& e, const OpenEdit* other = nullptr) {
        if (g::frmMain.ChildOnLeft == winkey::kCopyFeed) {
            CopyFeedForm* list = ListShown();
            if (!list) return false;
            FeedBank& record = g::Feedbanks(list->PassFBIndx());
            Grid& grid = list->vsgCopyFeed;
            if (record.FBType == fbtype::kMix && record.NumberFeeds >= 2 && Chance(2)) {
                const int row = 1 + Below(record.NumberFeeds);
                float now = -1;
                try {
                    now = ParseSingle(grid.TextMatrix(row, 2));
                } catch (const RunTimeError&) {
                }
                int share = 5 + Below(90);
                if (std::fabs(float(share) - now) < 0.5f) share = share > 50 ? share - 7 : share + 7;
                e.field = &FeedValues::WeightFed;
                e.share = true;
                e.what = "share";
                return Opened(e, grid, *list, record, row, row, 2, std::to_string(share), true, other);
            }
            std::vector<int> feeds;
            for (int i : PlainFeeds(record))
                if (FeedsNamed(record, TrimBlanks(record.Feeds(i).Name)) == 1) feeds.push_back(i);
            if (feeds.empty()) return Skip("no feed to rename");
            const int row = Pick(feeds);
            e.what = "name";
            return Opened(e, grid, *list, record, row, row, 1, FreshName("Renamed"), true, other);
        }
        RationForm* ration = RationShown();
        if (!ration) return false;
        Grid& grid = ration->vsgRation[0];
        const int row = 1 + Below(g::RationBank.NumberFeeds);
        e.field = &FeedValues::WeightFed;
        e.what = "amount";
        return Opened(e, grid, *ration, g::RationBank, row, row, 2, FreshNumber(2), true, other);
    }
    // In the pane on the right: a CP in the feed tables or the feed window, or a price in the
    // optimiser.
    bool OpenOnTheRight(OpenEdit& e, const OpenEdit* other = nullptr) {
        if (auto* tables = RightPane<TablesForm>(winkey::kTables);
            tables && tables->PassViewKey() == "dict") {
            const int16_t set = tables->ShownFeedBank;
            FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
            if (set != 0 && record.Custom != kYes) return Skip("a library's feeds");
            Grid& table = tables->vsgTab[1];
            const int cp = ColumnHeaded(table, "CP");
            const std::vector<int> feeds = PlainFeeds(record);
            if (cp == 0 || feeds.empty()) return Skip("no CP to type over");
            const int feed = Pick(feeds);
            e.field = &FeedValues::CP;
            e.what = "CP";
            e.pendingIn = winkey::kTables;
            return Opened(e, table, *tables, record, feed, table.FixedRows() + feed - 1, cp, FreshNumber(20),
                          true, other);
        }
        if (auto* form = RightPane<FeedForm>(winkey::kFeed)) {
            if (const int tab = TabPosition(form->Tabs, "protein")) form->TabClick(tab);
            const int16_t set = form->LoadedFBIndx();
            FeedBank* record = set == 0                                   ? &g::RationBank
                               : set >= 1 && set <= g::Feedbanks.UBound() ? &g::Feedbanks(set)
                                                                          : nullptr;
            const int feed = form->PassFeedIndx();
            if (!record || feed < 1 || feed > record->NumberFeeds ||
                record->Feeds(feed).IsIngredientMix == kYes)
                return Skip("no feed of its own values in the feed window");
            e.field = &FeedValues::CP;
            e.what = "CP";
            e.pendingIn = winkey::kFeed;
            return Opened(e, form->vsgFeed[1], *form, *record, feed, 1, 1, FreshNumber(20), false, other);
        }
        if (auto* dialog = RightPane<DialogForm>(winkey::kDialog);
            dialog && dialog->PassViewKey() == "znrptopt" && dialog->PassTabKey() == "ingredients") {
            if (g::RationBank.NumberFeeds == 0) return Skip("no ration feeds");
            const int feed = 1 + Below(g::RationBank.NumberFeeds);
            e.field = &FeedValues::UnitPrice;
            e.what = "price";
            e.pendingIn = winkey::kDialog;
            e.keptByNo = true;
            return Opened(e, dialog->vsgDialog[0], *dialog, g::RationBank, feed, feed, 1, FreshNumber(300),
                          false, other);
        }
        return Skip("no grid of feeds on the right");
    }
    // Both panes show feeds: the feed tables on the ration or a record of the user's (with that
    // record's list on the left), the feed window, or the optimiser; true when they do.
    bool ShowFeedsInBothPanes() {
        switch (Below(5)) {
            case 0:
            case 1: {
                const bool list = Chance(2);
                if (list) EnsureAUsersRecord();
                TablesForm* tables = FeedTablesShown();
                if (!tables) return false;
                const std::vector<int> items = FeedSets(*tables, [list](int16_t set) {
                    const FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
                    return !PlainFeeds(record).empty() && (set == 0 ? !list : record.Custom == kYes);
                });
                if (items.empty()) return Skip("no feeds of the user's");
                const int item = Pick(items);
                tables->ComboClick(item);
                if (tables->ShownFeedBank != tables->ComboFeedSets[size_t(item)])
                    return Skip("the feed set did not change");
                Note("  the feed tables on " + tables->ComboItems[size_t(item)]);
                if (list) {
                    Note("  the tables' button for the feed set's list");
                    tables->ButtonClick(2);
                    return ListShown() != nullptr;
                }
                return RationShown() != nullptr;
            }
            case 2: {
                const std::vector<int> feeds = PlainFeeds(g::RationBank);
                auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
                if (feeds.empty() || !ration) return Skip("no ration feed for the feed window");
                ration->vsgRation[0].Select(Pick(feeds), 1);
                if (!Click("mnuCurrView", 5)) return false;
                auto* form = RightPane<FeedForm>(winkey::kFeed);
                if (!form) return false;
                Register(form->Messages(kFeedMsgSaveQuestion).Msg, winkey::kFeed);
                return RationShown() != nullptr;
            }
            case 3: {
                if (!Click("mnuActionOptimize", 0)) return false;
                auto* dialog = RightPane<DialogForm>(winkey::kDialog);
                if (!dialog || dialog->PassViewKey() != "znrptopt") return false;
                Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
                if (const int tab = TabPosition(dialog->Tabs, "ingredients")) dialog->TabClick(tab);
                return RationShown() != nullptr;
            }
            default:
                return FeedWindowBesideAList(true) != 0;
        }
    }
    // The main grid of the pane's window, and the window.
    std::pair<ChildWindow*, Grid*> PaneGrid(bool left) {
        if (left) {
            if (CopyFeedForm* list = g::frmMain.ChildOnLeft == winkey::kCopyFeed ? ListShown() : nullptr)
                return {list, &list->vsgCopyFeed};
            if (auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
                ration && g::frmMain.ChildOnLeft == winkey::kRation)
                return {ration, &ration->vsgRation[0]};
            return {nullptr, nullptr};
        }
        if (auto* tables = RightPane<TablesForm>(winkey::kTables)) return {tables, &tables->vsgTab[1]};
        if (auto* form = RightPane<FeedForm>(winkey::kFeed)) return {form, &form->vsgFeed[1]};
        if (auto* dialog = RightPane<DialogForm>(winkey::kDialog)) return {dialog, &dialog->vsgDialog[0]};
        return {nullptr, nullptr};
    }
    // A press on the grid, where the view passes it: the window takes the focus, the grid the press.
    void PressOn(ChildWindow& window, Grid& grid, int row, int col) {
        FocusOn(window, grid);
        grid.UserFocusIn();
        grid.UserMouseDown(MouseLeft, 0, 10, 10, row, col);
        grid.UserMouseUp(MouseLeft, 0, 10, 10);
    }
    // Edit > Cut, Copy, Paste or Delete, from the menu or the toolbar, on the window with the focus:
    // the window's key, "" when the command was off.
    std::string EditCommand() {
        static const char* const keys[] = {"cut", "copy", "paste", "delete"};
        int which = Below(4);
        const bool menu = Chance(2);
        ChildWindow* active = g::Forms.ActiveChild();
        const std::string window = active ? active->Key() : "";
        // A record keeps a feed: one without feeds is no longer saved, nor asked about.
        const FeedBank* record = &g::RationBank;
        if (CopyFeedForm* list = window == winkey::kCopyFeed ? ListShown() : nullptr)
            record = &g::Feedbanks(list->PassFBIndx());
        if (auto* tables = window == winkey::kTables ? RightPane<TablesForm>(winkey::kTables) : nullptr;
            tables && tables->PassViewKey() == "dict")
            record = &FeedSetShown(*tables);
        if (which == 3 && record->NumberFeeds < 2) which = 1;
        Note(std::string("  ") + (menu ? "Edit > " : "the toolbar's ") + keys[which]);
        const bool done = menu ? Click("mnuEdit", 2 + which) : ToolbarOn(keys[which]);
        return done ? window : "";
    }
    // The feeds of each record that changed since `before`: kept at once, or pending in the feed
    // tables when the change was theirs. A change that only put a record's feeds in another order,
    // made by the tables while they held no other change of that record's feeds, is theirs to put
    // back only while the order is still theirs.
    void MarkFeedListChanges(const std::map<std::string, std::string>& before, const std::string& window) {
        const std::string pendingIn = window == winkey::kTables ? window : "";
        const int group = ++groups_;
        for (const auto& [holder, names] : before) {
            const FeedBank* now = Record(holder);
            if (!now || NamesOf(*now) == names) continue;
            const bool ordered = RxSorted(NamesOf(*now)) == RxSorted(names);
            bool held = false;
            for (const RxMark& m : marks_)
                held = held || (!m.gone && m.fate == RxFate::Pending && m.in == RxIn::FeedNames &&
                                IsHeldBy(m, holder));
            if (ordered && !pendingIn.empty() && !held) {
                RxMark was = RxNewMark(RxIn::FeedNames, "", names, holder, "feeds");
                was.ordered = true;
                was.mayLeaveUnsaved = true;
                was.what = (holder.empty() ? std::string("the ration's") : holder + "'s") + " feeds (" +
                           std::to_string(std::count(names.begin(), names.end(), '\n')) +
                           ", in their order) before the sort";
                Mark(was);
                MarkFeedList(holder, pendingIn, true);
                marks_.back().orderOnly = true;
                marks_.back().group = group;
                continue;
            }
            MarkFeedList(holder, pendingIn, ordered);
            if (!pendingIn.empty()) marks_.back().group = group;
        }
    }
    static const FeedBank& FeedSetShown(const TablesForm& tables) {
        return tables.ShownFeedBank == 0 ? g::RationBank : g::Feedbanks(tables.ShownFeedBank);
    }
    // The window on the right left as the user leaves it when it holds something: OK, Cancel or
    // left open.
    void LeaveTheRightPane() {
        if (auto* tables = RightPane<TablesForm>(winkey::kTables); tables && AnyPending(winkey::kTables))
            return Leave(
                winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
        if (auto* form = RightPane<FeedForm>(winkey::kFeed); form && AnyPending(winkey::kFeed))
            return Leave(
                winkey::kFeed, [form] { form->OkClick(); }, [form] { form->CancelClick(); });
        if (auto* dialog = RightPane<DialogForm>(winkey::kDialog); dialog && AnyPending(winkey::kDialog))
            return LeaveOptimiser(*dialog);
    }

    // Both panes show feeds; a value typed over a cell on one side, its editor left open, and perhaps
    // a second one on the other side; then a press on the other side's heading or on one of its cells,
    // Edit > Cut, Copy, Paste or Delete, Enter in the second editor, the units or basis box, or Action
    // > Change Calculation Parameter; then Enter in, or a click away from, an editor still open. Each
    // value is then on the feed its editor was opened on, or nowhere when its feed went or the value
    // was refused, and no other feed has changed.
    void OpenEditorThenElsewhere() {
        if (!ShowFeedsInBothPanes()) return;
        if (RightPane<TablesForm>(winkey::kTables)) NoteFeedListsHeld();
        const std::map<int32_t, RxFeedState> before = FeedStatesByIdentity();
        std::map<std::string, std::string> lists = FeedLists();
        const int spreads = spreads_, boxes = boxes_;
        const bool leftFirst = Chance(2);
        OpenEdit first, second;
        if (!(leftFirst ? OpenOnTheLeft(first) : OpenOnTheRight(first))) return;
        if (Chance(3) && !(leftFirst ? OpenOnTheRight(second, &first) : OpenOnTheLeft(second, &first)))
            second = {};
        // The window the step changes a record's feeds through.
        std::string through;
        switch (second.grid ? 2 + Below(5) : Below(6)) {
            case 0:
            case 1: {
                const auto [window, grid] = PaneGrid(!leftFirst);
                if (!window || grid->Rows() <= grid->FixedRows() || grid->Cols() < 2) {
                    Note("  (no grid on the other side)");
                    break;
                }
                if (grid->FixedRows() > 0 && Chance(2)) {
                    const int col = 1 + Below(std::min(2, grid->Cols() - 1));
                    Note("  a press on the heading of column " + std::to_string(col) + " of the " +
                         window->Key() + " window");
                    PressOn(*window, *grid, 0, col);
                } else {
                    int row = grid->FixedRows() + Below(grid->Rows() - grid->FixedRows());
                    if (row == grid->Row() && grid->Rows() - grid->FixedRows() > 1)
                        row = row + 1 < grid->Rows() ? row + 1 : grid->FixedRows();
                    Note("  a press on row " + std::to_string(row) + " of the " + window->Key() + " window");
                    PressOn(*window, *grid, row, 1);
                }
                // A press that opened the cell's editor: the user presses Esc.
                if (grid->IsEditing()) {
                    Note("  (the press opened an editor: Esc)");
                    grid->CancelEdit();
                }
                through = window->Key();
                break;
            }
            case 2:
            case 3:
                through = EditCommand();
                break;
            case 4:
                SwitchABox(Below(2));
                break;
            case 5:
                ChangeCalculationParameter();
                break;
            default:
                Note("  Enter in the second editor");
                if (second.grid->IsEditing()) second.grid->CommitEdit();
        }
        // An editor still open: the user presses Enter in it, or clicks elsewhere.
        for (OpenEdit* e : {&second, &first}) {
            if (!e->grid || !g::Forms.IsLoaded(e->form)) continue;
            if (!e->grid->IsEditing()) continue;
            if (Chance(2)) {
                Note("  Enter in the " + e->window + " window's editor still open");
                e->grid->CommitEdit();
            } else {
                Note("  a click away from the " + e->window + " window's editor still open");
                e->grid->UserFocusOut();
            }
            if (e->grid->IsEditing()) {
                Note("  (refused: Esc)");
                e->grid->CancelEdit();
                e->refused = true;
            }
        }
        // Where the values went.
        const std::map<int32_t, RxFeedState> after = FeedStatesByIdentity();
        if (spreads_ == spreads)
            for (const auto& [identity, was] : before) {
                if (identity == first.identity || identity == second.identity) continue;
                const auto now = after.find(identity);
                if (now == after.end()) continue;
                const std::string changes = RxChanges(was, now->second);
                if (!changes.empty())
                    return Fail(now->second.name + " of " + now->second.set + " changed (" + changes +
                                ") where " + first.what + " " + first.typed + " was typed for " + first.feed +
                                (second.grid
                                     ? " and " + second.what + " " + second.typed + " for " + second.feed
                                     : std::string()));
            }
        // A rename is kept at once, but what the step did after it to the record's feeds (a deletion
        // in the feed tables) is marked below as that window's own.
        const auto renamed = [&](const OpenEdit& e, const std::string& from, const std::string& to) {
            FollowRename(e.holder, from, to, e.identity);
            std::string& names = lists[e.holder];
            names = "\n" + names;
            if (const size_t found = names.find("\n" + from + "\n"); found != std::string::npos)
                names.replace(found + 1, from.size(), to);
            names = names.substr(1);
            MarkFeedNames(e.holder, names, "");
        };
        for (OpenEdit* e : {&first, &second}) {
            if (!e->grid) continue;
            const RxFeedAt at = FeedOfIdentityAnywhere(e->identity);
            const auto was = before.find(e->identity);
            if (!at.record || was == before.end()) {
                // A feed goes only by a press or a command, which takes every editor first: a name
                // typed for it was taken, and the feed went renamed (a put-back brings it back so).
                if (!e->field && was != before.end()) {
                    Note("  (" + e->feed + " went renamed " + e->typed + ")");
                    renamed(*e, was->second.name, TrimBlanks(e->typed));
                    continue;
                }
                Note("  (" + e->feed + " went, and " + e->what + " typed for it with it)");
                // The press took a value the window keeps at once before the command took the feed:
                // a pending change of the list that took it brings it back with that value.
                if (e->field && e->pendingIn.empty())
                    for (RxMark& m : marks_)
                        if (!m.gone && m.in == RxIn::FeedNames && m.fate == RxFate::Pending &&
                            IsHeldBy(m, e->holder))
                            m.valuesChangedSince = true;
                continue;
            }
            const RxFeedState now = StateOf(*at.record, at.feed);
            const bool took = e->field
                                  ? RxDiffers(was->second.*StateField(e->field), now.*StateField(e->field))
                                  : was->second.name != now.name;
            if (!took) {
                if (e->refused || boxes_ != boxes) {
                    Note("  (" + e->what + " " + e->typed + " was refused)");
                    continue;
                }
                return Fail(e->what + " " + e->typed + " typed for " + e->feed + " in the " + e->window +
                            " window was lost without a word: " + e->feed + " still holds " +
                            (e->field ? DocNumber(now.*StateField(e->field)) : now.name));
            }
            if (!e->field) {
                renamed(*e, was->second.name, now.name);
            } else if (e->pendingIn.empty()) {
                MarkAmount(e->holder, at.feed, !e->share);
            } else if (g::Forms.Find(e->pendingIn)) {
                MarkFeedValueAt(*at.record, at.feed, e->field, e->what.c_str(), e->pendingIn, e->keptByNo);
            } else {
                Note("  (the " + e->pendingIn + " window went meanwhile)");
            }
        }
        MarkFeedListChanges(lists, through);
        CheckMemory("after the editors left open");
        LeaveTheRightPane();
    }

    // ---- Feeds that move between windows and records

    // The list of the record of that name on the left, shown by the feed tables' button for it; null
    // when it cannot be (the question of the window on the right may have taken the record away).
    CopyFeedForm* ListOf(const std::string& name) {
        TablesForm* tables = FeedTablesShown();
        const int16_t set = IndexOf(name);
        if (!tables || set == 0) return Skip("no feed tables on " + name);
        const std::vector<int> items = FeedSets(*tables, [set](int16_t s) { return s == set; });
        if (items.empty()) return Skip("the tables do not list " + name);
        tables->ComboClick(items.front());
        if (tables->ShownFeedBank != set) return Skip("the feed set did not change");
        Note("  the feed tables on " + name + ", and their button for its list");
        tables->ButtonClick(2);
        CopyFeedForm* list = ListShown();
        return list && list->PassFBIndx() == set ? list : Skip("no list of " + name);
    }
    // The mix's Export: its feeds go into the ration, a feed of a ration feed's name keeping the
    // ration's (whatever the user types at that question, but for the add and replace letters).
    bool Export(CopyFeedForm& list) {
        const std::string before = NamesOf(g::RationBank), mix = g::Feedbanks(list.PassFBIndx()).Name;
        Note("  the mix's Export");
        list.ExportMixToRation();
        if (NamesOf(g::RationBank) == before) return Skip("the ration took nothing");
        // What the mix's feeds held pending went along with them: the copies are the ration's own.
        for (RxMark& m : marks_)
            if (m.fate == RxFate::Pending && m.in == RxIn::FeedRow && m.holder == mix) m.copied = true;
        MarkFeedList("", "");
        return true;
    }
    // A mix of the user's: its first feed renamed in its list and the mix exported into the ration;
    // that feed renamed again in the ration window; the mix exported again, which adds its first
    // feed a second time; an amount typed for the one renamed in the ration; then, in the feed
    // tables on the ration, a CP typed for the one the second export added, and their OK, Cancel,
    // or the tables left open. Every feed exported is a feed of its own.
    void MixExportedTwice() {
        std::vector<int16_t> mixes;
        for (int16_t k : UsersRecords())
            if (g::Feedbanks(k).FBType == fbtype::kMix && g::Feedbanks(k).Feeds(1).IsIngredientMix != kYes)
                mixes.push_back(k);
        if (mixes.empty()) {
            Note("  first a mix of ration feeds:");
            NewRecordWithFeeds(2);
            return;
        }
        const std::string mixName = g::Feedbanks(Pick(mixes)).Name;
        CopyFeedForm* list = ListOf(mixName);
        if (!list) return;
        const int16_t mix = list->PassFBIndx();
        const std::string old = TrimBlanks(g::Feedbanks(mix).Feeds(1).Name), exported = FreshName("Blend");
        Note("  " + mixName + "'s feed 1 (" + old + ") renamed " + exported);
        if (!TypeInto(list->vsgCopyFeed, 1, 1, exported) ||
            TrimBlanks(g::Feedbanks(mix).Feeds(1).Name) != exported)
            return Note("  (the name stayed)");
        FollowRename(mixName, old, exported, g::Feedbanks(mix).Feeds(1).Identity);
        MarkFeedList(mixName, "");
        if (!Export(*list)) return;
        RationForm* ration = RationShown();
        if (!ration) return;
        int row = 0;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            if (TrimBlanks(g::RationBank.Feeds(i).Name) == exported) row = i;
        if (row == 0) return Note("  (no ration feed of that name)");
        const std::string renamed = FreshName("Blend");
        Note("  ration feed " + std::to_string(row) + " (" + exported + ") renamed " + renamed);
        if (!TypeInto(ration->vsgRation[0], row, 1, renamed) ||
            TrimBlanks(g::RationBank.Feeds(row).Name) != renamed)
            return Note("  (the name stayed)");
        FollowRename("", exported, renamed, g::RationBank.Feeds(row).Identity);
        MarkFeedList("", "");
        list = ListOf(mixName);
        if (!list || !Export(*list)) return;
        if (!(ration = RationShown())) return;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            if (TrimBlanks(g::RationBank.Feeds(i).Name) == renamed) RationAmount(i);
        TablesForm* tables = ShowFeedTablesOnTheRation();
        if (!tables) return;
        const int cp = ColumnHeaded(tables->vsgTab[1], "CP");
        for (int i = g::RationBank.NumberFeeds; i >= 1 && cp > 0; --i) {
            if (TrimBlanks(g::RationBank.Feeds(i).Name) != exported) continue;
            const std::vector<float> before = ValuesOf(g::RationBank, &FeedValues::CP);
            Note("  the CP of ration feed " + std::to_string(i) + " (" + exported + ")");
            if (TypeInto(tables->vsgTab[1], tables->vsgTab[1].FixedRows() + i - 1, cp, FreshNumber(20)))
                MarkFeedValue(0, before, &FeedValues::CP, "CP", winkey::kTables, i);
            break;
        }
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }
    // View > Feed Tables on the ration; null when they cannot show it.
    TablesForm* ShowFeedTablesOnTheRation() {
        TablesForm* tables = FeedTablesShown();
        if (!tables) return nullptr;
        const std::vector<int> items = FeedSets(*tables, [](int16_t set) { return set == 0; });
        if (items.empty()) return Skip("the tables do not list the ration");
        tables->ComboClick(items.front());
        return tables->ShownFeedBank == 0 ? tables : Skip("the feed set did not change");
    }

    // A feed (often one that stands for an ingredient mix) cut in the ration window or in a
    // feedbank's or mix's list on the left, and pasted in the feed tables on another record; or cut
    // in the tables and pasted on the left. The move is one change, of the window the paste was made
    // in: the tables hold it for their OK or Cancel, or it is kept at once. Then the tables' OK,
    // Cancel, or File > Save and its question to the tables, or the tables left open.
    void CutInOneWindowPastedInAnother() { CutAndPasteBetweenWindows(false); }
    // The same with a line that stands for an ingredient mix (made by Mix Ingredients first, or
    // Grains' premix): it brings its mix along, or is refused where its name is taken.
    void PasteAMixLine() {
        if (Chance(2))
            OpenGrainsFeedbank();
        else if (ListsWithMixLines().empty())
            MixRationIngredients();
        if (!failed_) CutAndPasteBetweenWindows(true);
    }
    void CutAndPasteBetweenWindows(bool mixLine) {
        if (mixLine) {
            EnsureAUsersRecord();
        } else if (Chance(2)) {
            OpenGrainsFeedbank();
        } else {
            EnsureAUsersRecord();
        }
        const std::vector<int16_t> records = UsersRecords();
        if (records.empty()) return Note("  (no feedbank or mix of the user's)");
        // The list of one of them on the left, or the ration window.
        int16_t left = 0;
        TablesForm* tables = nullptr;
        if (Chance(2)) {
            const CopyFeedForm* list = ListOf(g::Feedbanks(Pick(records)).Name);
            if (!list) return;
            left = list->PassFBIndx();
            tables = RightPane<TablesForm>(winkey::kTables);
        } else {
            tables = FeedTablesShown();
            if (!RationShown()) return;
        }
        if (!tables) return;
        const std::vector<int> items = FeedSets(*tables, [left](int16_t set) {
            const FeedBank& record = set == 0 ? g::RationBank : g::Feedbanks(set);
            return set != left && record.NumberFeeds >= 1 && (set == 0 || record.Custom == kYes);
        });
        if (items.empty()) return Note("  (no other record of the user's)");
        tables->ComboClick(Pick(items));
        const int16_t right = tables->ShownFeedBank;
        FeedBank& onLeft = left == 0 ? g::RationBank : g::Feedbanks(left);
        FeedBank& onRight = FeedSetAtIndex(right);
        ChildWindow* leftWindow = g::Forms.Find(left == 0 ? winkey::kRation : winkey::kCopyFeed);
        Grid* leftGrid = left == 0 ? &g::Forms.Find<RationForm>(winkey::kRation)->vsgRation[0]
                                   : &g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed)->vsgCopyFeed;
        Grid& table = tables->vsgTab[1];
        const bool fromLeft = Chance(2);
        FeedBank& from = fromLeft ? onLeft : onRight;
        // A record keeps a feed: one without feeds is no longer saved, nor asked about.
        if (from.NumberFeeds < 2) return Note("  (no feed to spare)");
        NoteFeedListsHeld();
        const std::map<std::string, std::string> before = FeedLists();
        std::vector<int> mixes;
        for (int i = 1; i <= from.NumberFeeds; ++i)
            if (from.Feeds(i).IsIngredientMix == kYes) mixes.push_back(i);
        if (mixLine && mixes.empty()) return Note("  (no line of an ingredient mix there)");
        const int feed = !mixes.empty() && (mixLine || Chance(2)) ? Pick(mixes) : 1 + Below(from.NumberFeeds);
        Note("  " + TrimBlanks(from.Feeds(feed).Name) + " (feed " + std::to_string(feed) + " of " +
             RxSetName(from) + ") cut in the " +
             (fromLeft ? leftWindow->Key() : std::string(winkey::kTables)) + " window");
        RxPaste paste = PasteComing(HolderOf(fromLeft ? onRight : onLeft), from, feed, true);
        const auto cutOrPaste = [this, &paste](ChildWindow& window, Grid& grid, int row, bool cut) {
            PickRow(grid, row);
            FocusOn(window, grid);
            const bool menu = Chance(2);
            Note(std::string("  ") + (menu ? "Edit > " : "the toolbar's ") + (cut ? "Cut" : "Paste"));
            if (!cut) paste.boxes = prompted_.size();
            return menu ? Click("mnuEdit", cut ? 2 : 4) : ToolbarOn(cut ? "cut" : "paste");
        };
        if (fromLeft) {
            if (!cutOrPaste(*leftWindow, *leftGrid, feed, true) ||
                !cutOrPaste(*tables, table, std::max(table.FixedRows(), table.Rows() - 1), false))
                return;
        } else {
            if (!cutOrPaste(*tables, table, table.FixedRows() + feed - 1, true) ||
                !g::Forms.IsLoaded(leftWindow) ||
                !cutOrPaste(*leftWindow, *leftGrid, std::max(leftGrid->FixedRows(), leftGrid->Rows() - 1),
                            false))
                return;
        }
        CheckPaste(paste, fromLeft ? std::string(winkey::kTables) : leftWindow->Key());
        if (failed_) return;
        if (g::Forms.Find<TablesForm>(winkey::kTables) != tables) return Note("  (the tables went)");
        MarkFeedListChanges(before, fromLeft ? winkey::kTables : "");
        if (Chance(4)) {
            Note("  File > Save");
            Click("mnuSave", 0);
            return;
        }
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }
    static FeedBank& FeedSetAtIndex(int16_t set) { return set == 0 ? g::RationBank : g::Feedbanks(set); }
    // The position in Feedbanks of the record of that name, 0 for none.
    static int16_t IndexOf(const std::string& name) {
        for (int i = g::Feedbanks.LBound(); i <= g::Feedbanks.UBound(); ++i)
            if (g::Feedbanks(i).Name == name) return static_cast<int16_t>(i);
        return 0;
    }

    // The feed tables on the ration sorted by a press on a heading, and the ration window sorted by
    // one on its own, in either order; then the tables' OK, Cancel, or the tables left open. The
    // tables put back only their own order, and only while it is still theirs.
    void SortsInBothWindows() {
        TablesForm* tables = ShowFeedTablesOnTheRation();
        RationForm* ration = tables ? RationShown() : nullptr;
        if (!ration || g::RationBank.NumberFeeds < 3) return Note("  (no ration to sort)");
        NoteFeedListsHeld();
        const bool tablesFirst = Chance(2);
        for (int k = 0; k < 2; ++k) {
            const bool inTables = (k == 0) == tablesFirst;
            if (g::Forms.Find<TablesForm>(winkey::kTables) != tables || !RationShown()) return;
            Grid& grid = inTables ? tables->vsgTab[1] : ration->vsgRation[0];
            const int cp = ColumnHeaded(tables->vsgTab[1], "CP");
            const int col = inTables ? (Chance(2) && cp > 0 ? cp : 1) : 1 + Below(2);
            const std::map<std::string, std::string> before = FeedLists();
            Note(std::string("  a press on the heading of column ") + std::to_string(col) + " of the " +
                 (inTables ? "feed tables" : "ration window"));
            PressOn(inTables ? static_cast<ChildWindow&>(*tables) : *ration, grid, 0, col);
            MarkFeedListChanges(before, inTables ? winkey::kTables : "");
            CheckMemory("after the sort");
        }
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }

    // In one visit of the feed tables, a CP typed for a ration feed and one for the feed of its name
    // in a feedbank or mix of the user's, in either order; then the tables' OK, Cancel, a save of
    // that record, or the tables left open. Neither value is copied over the other unless it had its
    // own offer.
    void SameNamedFeedsInOneVisit() {
        EnsureAUsersRecord();
        std::vector<std::pair<int16_t, int>> pairs;
        for (int16_t k : UsersRecords())
            for (int i : PlainFeeds(g::Feedbanks(k)))
                if (FeedsNamed(g::RationBank, TrimBlanks(g::Feedbanks(k).Feeds(i).Name)) == 1 &&
                    FeedsNamed(g::Feedbanks(k), TrimBlanks(g::Feedbanks(k).Feeds(i).Name)) == 1)
                    pairs.emplace_back(k, i);
        if (pairs.empty()) return Note("  (no feed of the user's named as a ration feed)");
        const auto [set, feed] = Pick(pairs);
        const std::string name = TrimBlanks(g::Feedbanks(set).Feeds(feed).Name),
                          holder = g::Feedbanks(set).Name;
        int row = 0;
        for (int i = 1; i <= g::RationBank.NumberFeeds && row == 0; ++i)
            if (TrimBlanks(g::RationBank.Feeds(i).Name) == name) row = i;
        if (g::RationBank.Feeds(row).IsIngredientMix == kYes)
            return Note("  (it stands for an ingredient mix)");
        Note("  " + name + ", in the ration and in " + holder);
        TablesForm* tables = FeedTablesShown();
        if (!tables) return;
        const bool rationFirst = Chance(2);
        for (int k = 0; k < 2; ++k) {
            const bool ration = (k == 0) == rationFirst;
            const int16_t now = IndexOf(holder);
            if (now == 0) return;
            const int16_t shown = ration ? 0 : now;
            const std::vector<int> items = FeedSets(*tables, [shown](int16_t s) { return s == shown; });
            if (items.empty()) return Note("  (the tables do not list it)");
            tables->ComboClick(items.front());
            if (tables->ShownFeedBank != shown) return Note("  (the feed set did not change)");
            const FeedBank& record = FeedSetAtIndex(shown);
            const int at = ration ? row : feed;
            const int cp = ColumnHeaded(tables->vsgTab[1], "CP");
            if (cp == 0 || at > record.NumberFeeds || TrimBlanks(record.Feeds(at).Name) != name)
                return Note("  (the feed moved)");
            const std::vector<float> before = ValuesOf(record, &FeedValues::CP);
            Note("  feed set " + (ration ? std::string("Ration") : holder));
            if (!TypeInto(tables->vsgTab[1], tables->vsgTab[1].FixedRows() + at - 1, cp, FreshNumber(20)))
                return;
            MarkFeedValue(shown, before, &FeedValues::CP, "CP", winkey::kTables, at);
        }
        if (Chance(4) && IndexOf(holder) != 0) {
            Note("  File > Save of " + holder);
            return SaveRecord(IndexOf(holder));
        }
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
    }

    // ---- A Cancel with a value left open in its own window's editor

    // The window's Cancel as the kit wires its button: the values open in other windows' editors are
    // taken first (one refused stops the click there), its own are the Cancel's to give up.
    static std::function<void()> KitCancel(ChildWindow& window, std::function<void()> cancel) {
        return [&window, cancel = std::move(cancel)] {
            std::vector<const Grid*> own;
            for (const Grid* grid : window.Grids()) own.push_back(grid);
            if (Grid::TakeOpenEdits(own)) cancel();
        };
    }
    // A value typed over a cell of the window, its editor left open, and the window's Cancel: the
    // value goes nowhere, the Cancel asks and says nothing, even over a text the checks would refuse,
    // and the window goes. `now` says what memory holds where the value would go, `was` what it
    // must hold after the Cancel.
    struct LeftOpen {
        std::string window;
        ChildWindow* form = nullptr;
        Grid* grid = nullptr;
        int row = 0, col = 0;
        std::string what;
        std::function<std::string()> now;
        std::string was;
        std::function<bool()> shown;
        std::function<void()> cancel;
    };
    void CancelOverAnOpenEditor(const LeftOpen& o, const std::string& typed) {
        if (!TypeOpen(*o.grid, o.row, o.col, typed)) return;
        // The mix list on the left asks its own as the right pane changes: that its shares do not add
        // up, or whether to remove a mix without feeds. The window's Cancel says nothing: it holds no
        // name or paste it could not put back.
        std::set<std::string> listsOwn;
        if (const auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed))
            listsOwn = {list->Messages(kCopyFeedMsgNotHundred).Msg, list->Messages(kCopyFeedMsgEmptyMix).Msg};
        const size_t boxes = prompted_.size();
        Press(o.window, false, KitCancel(*o.form, o.cancel));
        if (failed_) return;
        const std::string over = " with " + typed + " left open in its editor over " + o.what;
        for (size_t k = boxes; k < prompted_.size(); ++k)
            if (!listsOwn.count(prompted_[k]))
                return Fail("the Cancel of the " + o.window + " window showed the box \"" + prompted_[k] +
                            "\"" + over);
        if (o.shown()) return Fail("the " + o.window + " window stayed after its Cancel" + over);
        if (const std::string now = o.now(); now != o.was)
            Fail("after the Cancel of the " + o.window + " window" + over + ", memory holds " + now +
                 " there where it held " + o.was);
    }
    // The text left open: a value of its own, or one the checks refuse.
    std::string OpenText(const std::function<std::string()>& fresh) { return Chance(4) ? "abc" : fresh(); }

    // A window with an editor, often after a value entered there with Enter: the environment, the
    // management or the farm view, the animal, the constants, the feed tables, the optimiser (a
    // price, which its Cancel keeps when entered, a feed's most or a nutrient's bound), the feed
    // window or Make Mixes; then a value typed and left open, and the window's Cancel.
    void CancelWithAnEditorOpen() {
        switch (Below(9)) {
            case 0:
                return CancelOverMisc();
            case 1:
                return CancelOverAnimal();
            case 2:
                return CancelOverConstants();
            case 3:
                return CancelOverFeedTables();
            case 4:
            case 5:
                return CancelOverOptimiser();
            case 6:
                return CancelOverFeedWindow();
            default:
                return CancelOverMakeMixes();
        }
    }
    void CancelOverMisc() {
        static const char* const views[] = {"farm", "env", "mgmt"};
        const int v = Below(3);
        MiscForm* form = MiscShown(views[v], v == 0 ? 1 : v + 2);
        if (!form) return;
        if (AnyPending(winkey::kMisc)) return Note("  (the window holds edits already)");
        const bool farm = v == 0, env = v == 1;
        const char* key = farm ? "FarmName" : env ? "HoursInSunlight" : "DistanceWalkedSloped";
        LeftOpen o{winkey::kMisc,
                   form,
                   &form->vsgMisc,
                   farm  ? 3
                   : env ? 5
                         : 6,
                   1,
                   key,
                   [key] { return MemoryOfKey(key); },
                   MemoryOfKey(key),
                   [this] { return RightPane<MiscForm>(winkey::kMisc) != nullptr; },
                   [form] { form->CancelClick(); }};
        if (Chance(2)) MiscEntered(*form);
        const std::string typed = farm  ? FreshName("Farm")
                                  : env ? OpenText([this] { return FreshNumber(5); })
                                        : OpenText([this] { return std::to_string(100 + ++serial_); });
        CancelOverAnOpenEditor(o, typed);
    }
    void CancelOverAnimal() {
        AnimalForm* form = AnimalShown();
        if (!form) return;
        if (AnyPending(winkey::kAnimal)) return Note("  (the window holds edits already)");
        LeftOpen o{winkey::kAnimal,
                   form,
                   &form->vsgAnimal[kMilkGrid],
                   0,
                   1,
                   "the milk",
                   [] { return MemoryOfKey("MilkProduction"); },
                   MemoryOfKey("MilkProduction"),
                   [this] { return RightPane<AnimalForm>(winkey::kAnimal) != nullptr; },
                   [form] { form->CancelClick(); }};
        if (Chance(2)) AnimalMilkEntered(*form);
        CancelOverAnOpenEditor(o, OpenText([this] { return FreshNumber(30); }));
    }
    void CancelOverConstants() {
        TablesForm* tables = ConstantsShown();
        if (!tables) return;
        if (AnyPending(winkey::kTables)) return Note("  (the window holds edits already)");
        LeftOpen o{winkey::kTables,
                   tables,
                   &tables->vsgTab[1],
                   3,
                   1,
                   "an efficiency",
                   [] { return MemoryOfKey("LactationProteinFactor"); },
                   MemoryOfKey("LactationProteinFactor"),
                   [this] {
                       auto* shown = RightPane<TablesForm>(winkey::kTables);
                       return shown && shown->PassViewKey() == "constants";
                   },
                   [tables] { tables->ButtonClick(1); }};
        if (Chance(2)) ConstantEntered(*tables);
        CancelOverAnOpenEditor(o, OpenText([this] { return FreshNumber(50); }));
    }
    // What memory holds of a field of the feed of that identity, wherever it is.
    static std::string FieldOf(int32_t identity, float FeedValues::*field) {
        const RxFeedAt at = FeedOfIdentityAnywhere(identity);
        return at.record ? DocNumber(at.record->Values(at.feed).*field) : "no feed";
    }
    static std::function<std::string()> FieldNow(int32_t identity, float FeedValues::*field) {
        return [identity, field] { return FieldOf(identity, field); };
    }
    void CancelOverFeedTables() {
        TablesForm* tables = FeedTablesShown();
        if (!tables) return;
        if (tables->ViewEdited()) return Note("  (the tables hold edits already)");
        const std::vector<int> items = FeedSets(*tables, [](int16_t set) {
            return !PlainFeeds(FeedSetAtIndex(set)).empty() && (set == 0 || g::Feedbanks(set).Custom == kYes);
        });
        if (items.empty()) return Note("  (no feeds of the user's)");
        tables->ComboClick(Pick(items));
        FeedBank& record = FeedSetAtIndex(tables->ShownFeedBank);
        Grid& table = tables->vsgTab[1];
        const int cp = ColumnHeaded(table, "CP");
        const std::vector<int> feeds = PlainFeeds(record);
        if (cp == 0 || feeds.empty()) return Note("  (no CP to type over)");
        Note("  feed set " + RxSetName(record));
        const int feed = Pick(feeds);
        const int32_t identity = record.Feeds(feed).Identity;
        LeftOpen o{winkey::kTables,
                   tables,
                   &table,
                   table.FixedRows() + feed - 1,
                   cp,
                   "the CP of " + TrimBlanks(record.Feeds(feed).Name),
                   FieldNow(identity, &FeedValues::CP),
                   FieldOf(identity, &FeedValues::CP),
                   [this] {
                       auto* shown = RightPane<TablesForm>(winkey::kTables);
                       return shown && shown->PassViewKey() == "dict";
                   },
                   [tables] { tables->ButtonClick(1); }};
        if (Chance(2)) {
            const std::vector<float> before = ValuesOf(record, &FeedValues::CP);
            const int entered = Pick(feeds);
            if (TypeInto(table, table.FixedRows() + entered - 1, cp, FreshNumber(20)))
                MarkFeedValue(tables->ShownFeedBank, before, &FeedValues::CP, "CP", winkey::kTables, entered);
        }
        CancelOverAnOpenEditor(o, OpenText([this] { return FreshNumber(20); }));
    }
    // The optimiser's Cancel keeps the prices entered, and puts back a feed's most and the bounds.
    void CancelOverOptimiser() {
        if (!Click("mnuActionOptimize", 0)) return;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "znrptopt") return;
        if (AnyPending(winkey::kDialog)) return Note("  (the window holds edits already)");
        Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
        const auto shown = [this] {
            auto* now = RightPane<DialogForm>(winkey::kDialog);
            return now && now->PassViewKey() == "znrptopt";
        };
        const auto cancel = [dialog] { dialog->ButtonClick(DialogClick::Cancel); };
        Grid& grid = dialog->vsgDialog[0];
        if (Chance(3)) {
            if (const int tab = TabPosition(dialog->Tabs, "nutrients")) dialog->TabClick(tab);
            if (dialog->PassTabKey() != "nutrients") return Note("  (no tab of nutrients)");
            LeftOpen o{winkey::kDialog,
                       dialog,
                       &grid,
                       2,
                       2,
                       "a nutrient's minimum",
                       [] { return MemoryOfKey("minPercent[2]"); },
                       MemoryOfKey("minPercent[2]"),
                       shown,
                       cancel};
            if (Chance(2)) OptimiserBoundEntered(*dialog);
            return CancelOverAnOpenEditor(o, OpenText([this] { return FreshNumber(0); }));
        }
        if (const int tab = TabPosition(dialog->Tabs, "ingredients")) dialog->TabClick(tab);
        if (dialog->PassTabKey() != "ingredients" || g::RationBank.NumberFeeds == 0)
            return Note("  (no tab of ingredients)");
        const bool price = Chance(2);
        const int col = price ? 1 : 3;
        if (grid.Cols() <= col) return Note("  (no such column)");
        float FeedValues::*field = price ? &FeedValues::UnitPrice : &FeedValues::MaxAmt;
        const int feed = 1 + Below(g::RationBank.NumberFeeds);
        const int32_t identity = g::RationBank.Feeds(feed).Identity;
        LeftOpen o{winkey::kDialog,
                   dialog,
                   &grid,
                   feed,
                   col,
                   std::string(price ? "the price" : "the most") + " of " +
                       TrimBlanks(g::RationBank.Feeds(feed).Name),
                   FieldNow(identity, field),
                   FieldOf(identity, field),
                   shown,
                   cancel};
        if (Chance(2)) {
            const std::vector<float> before = ValuesOf(g::RationBank, field);
            const int entered = 1 + Below(g::RationBank.NumberFeeds);
            if (TypeInto(grid, entered, col, FreshNumber(price ? 300 : 40)))
                MarkFeedValue(0, before, field, price ? "price" : "most", winkey::kDialog, entered, price);
        }
        // A price entered stays; a most goes back to what it was.
        if (price) o.was = FieldOf(identity, field);
        CancelOverAnOpenEditor(o, OpenText([this, price] { return FreshNumber(price ? 300 : 40); }));
    }
    void CancelOverFeedWindow() {
        const std::vector<int> feeds = PlainFeeds(g::RationBank);
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        if (feeds.empty() || !ration) return Note("  (no ration feed for the feed window)");
        ration->vsgRation[0].Select(Pick(feeds), 1);
        if (!Click("mnuCurrView", 5)) return;
        auto* form = RightPane<FeedForm>(winkey::kFeed);
        if (!form) return;
        if (AnyPending(winkey::kFeed)) return Note("  (the window holds edits already)");
        Register(form->Messages(kFeedMsgSaveQuestion).Msg, winkey::kFeed);
        if (const int tab = TabPosition(form->Tabs, "protein")) form->TabClick(tab);
        const int16_t set = form->LoadedFBIndx();
        const int feed = form->PassFeedIndx();
        const FeedBank& record = FeedSetAtIndex(set);
        if (feed < 1 || feed > record.NumberFeeds || record.Feeds(feed).IsIngredientMix == kYes)
            return Note("  (no feed of its own values in the feed window)");
        const int32_t identity = record.Feeds(feed).Identity;
        LeftOpen o{winkey::kFeed,
                   form,
                   &form->vsgFeed[1],
                   1,
                   1,
                   "the CP of " + TrimBlanks(record.Feeds(feed).Name),
                   FieldNow(identity, &FeedValues::CP),
                   FieldOf(identity, &FeedValues::CP),
                   [this] { return RightPane<FeedForm>(winkey::kFeed) != nullptr; },
                   [form] { form->CancelClick(); }};
        if (Chance(2)) {
            const std::vector<float> before = ValuesOf(record, &FeedValues::CP);
            if (TypeInto(form->vsgFeed[1], 1, 1, FreshNumber(20)))
                MarkFeedValue(set, before, &FeedValues::CP, "CP", winkey::kFeed, feed);
        }
        CancelOverAnOpenEditor(o, OpenText([this] { return FreshNumber(20); }));
    }
    // Make Mixes' Cancel deletes its mixes: no mix goes by a name entered or left open there.
    void CancelOverMakeMixes() {
        DialogForm* dialog = MakeMixesWithFeeds();
        if (!dialog) return;
        Grid& grid = dialog->vsgDialog[0];
        std::vector<std::string> names;
        if (Chance(2)) {
            names.push_back(FreshName("Made"));
            if (TypeInto(grid, 0, 1, names.back()) && Loaded(names.back()))
                Mark(RxNewMark(RxIn::Word, "", names.back(), names.back(), "mix made", winkey::kDialog));
        }
        names.push_back(FreshName("Made"));
        const auto named = [names] {
            std::string loaded;
            for (const std::string& name : names)
                if (Loaded(name)) loaded += (loaded.empty() ? "the mix " : ", ") + name;
            return loaded.empty() ? std::string("no mix of those names") : loaded;
        };
        LeftOpen o{winkey::kDialog,
                   dialog,
                   &grid,
                   0,
                   names.size() == 1 ? 1 : 2,
                   "a mix's name",
                   named,
                   "no mix of those names",
                   [this] {
                       auto* now = RightPane<DialogForm>(winkey::kDialog);
                       return now && now->PassViewKey() == "makemix";
                   },
                   [dialog] { dialog->ButtonClick(DialogClick::Cancel); }};
        CancelOverAnOpenEditor(o, names.back());
    }

    // ---- The tables' Delete, then the ration window's edits, then the tables' put-back

    // The feed tables on the ration: a feed deleted there; then in the ration window amounts typed,
    // a feed renamed or deleted, and perhaps an amount left open in its editor; then the tables'
    // Cancel, or View > Results and its question about the tables answered. The tables put back
    // their own deletion only: every change of the ration window's stays.
    void TablesDeleteThenRationEdits() {
        TablesForm* tables = ShowFeedTablesOnTheRation();
        if (!tables || !RationShown() || g::RationBank.NumberFeeds < 3)
            return Note("  (no ration to work on)");
        if (tables->ViewEdited()) return Note("  (the tables hold edits already)");
        NoteFeedListsHeld();
        const std::string before = NamesOf(g::RationBank);
        const int feed = 1 + Below(g::RationBank.NumberFeeds);
        const std::string deleted = TrimBlanks(g::RationBank.Feeds(feed).Name);
        Note("  ration feed " + std::to_string(feed) + " (" + deleted + ") deleted in the feed tables");
        DeleteInTables(*tables, tables->vsgTab[1].FixedRows() + feed - 1, Below(3));
        if (g::Forms.Find<TablesForm>(winkey::kTables) != tables || NamesOf(g::RationBank) == before)
            return Note("  (nothing deleted)");
        MarkFeedList("", winkey::kTables);
        const size_t deletion = marks_.size() - 1;
        for (int k = 1 + Below(3); k > 0 && !failed_; --k) {
            switch (Below(4)) {
                case 0:
                case 1:
                    RationAmount();
                    break;
                case 2:
                    RationRename();
                    break;
                default:
                    RationDelete();
            }
            CheckMemory("after the ration window's change");
        }
        if (failed_ || !RationShown()) return;
        // An amount left open goes in with the next press or command, as kilograms as fed.
        std::optional<RxMark> open;
        if (MetricAsFed() && Chance(2)) {
            const int row = 1 + Below(g::RationBank.NumberFeeds);
            const std::string typed = FreshNumber(2), name = TrimBlanks(g::RationBank.Feeds(row).Name);
            RxMark m = RxNewMark(RxIn::Amount, "", DocNumber(ParseSingle(typed)), "", "amount of " + name);
            m.feed = name;
            m.named = FeedsNamed(g::RationBank, name);
            m.identity = g::RationBank.Feeds(row).Identity;
            Note("  amount of ration feed " + std::to_string(row) + " (" + name + ") in the ration window:");
            if (TypeOver(g::Forms.Find<RationForm>(winkey::kRation)->vsgRation[0], row, 2, typed)) open = m;
        }
        const std::string names = NamesOf(g::RationBank);
        // The press or command that comes next takes it first.
        if (open) Mark(*open);
        if (Chance(2)) {
            Press(winkey::kTables, false, KitCancel(*tables, [tables] { tables->ButtonClick(1); }));
        } else {
            Note("  View > Results");
            Click("mnuCurrView", 7);
        }
        // The tables kept their deletion, or put it back: the feed comes back beside those the
        // ration window changed since.
        const RxMark& d = marks_[deletion];
        if (d.gone || d.fate == RxFate::Pending) return;
        MarkFeedNames("", names + (d.fate == RxFate::Declined ? deleted + "\n" : ""), "");
    }
    // A ration feed renamed in the ration window: kept at once.
    void RationRename() {
        RationForm* ration = RationShown();
        if (!ration) return;
        const std::vector<int> feeds = PlainFeeds(g::RationBank);
        if (feeds.empty()) return Note("  (no plain feed to rename)");
        const int row = Pick(feeds);
        const std::string old = TrimBlanks(g::RationBank.Feeds(row).Name), fresh = FreshName("Renamed");
        Note("  ration feed " + std::to_string(row) + " (" + old + ") renamed " + fresh);
        if (!RenameRationFeed(*ration, row, fresh)) return;
        MarkFeedList("", "");
    }
    // The name typed over the ration feed's in the ration window; its marks follow it.
    bool RenameRationFeed(RationForm& ration, int row, const std::string& name) {
        const int32_t identity = g::RationBank.Feeds(row).Identity;
        const std::string old = TrimBlanks(g::RationBank.Feeds(row).Name);
        if (!TypeInto(ration.vsgRation[0], row, 1, name)) return false;
        const RxFeedAt at = FeedOfIdentityAnywhere(identity);
        if (!at.record || TrimBlanks(at.record->Feeds(at.feed).Name) != name) return Skip("the name stayed");
        FollowRename("", old, name, identity);
        return true;
    }

    // ---- Ingredient mixes and the names of lines

    // Action > Mix Ingredients on two or three plain ration feeds, and OK: the name, "" when no mix
    // was made.
    std::string MixRationIngredients() {
        std::vector<int> feeds = PlainFeeds(g::RationBank);
        RationForm* ration = RationShown();
        if (feeds.size() < 3 || !ration) return Skip("too few plain ration feeds to mix");
        std::vector<int> rows;
        for (int n = 2 + Below(2); n > 0; --n) {
            const size_t at = size_t(Below(static_cast<int>(feeds.size())));
            rows.push_back(feeds[at]);
            feeds.erase(feeds.begin() + static_cast<std::ptrdiff_t>(at));
        }
        std::sort(rows.begin(), rows.end());
        return MixIngredientsIn(*ration, ration->vsgRation[0], "", rows);
    }
    // The same in the list of a feedbank or mix of the user's on the left.
    std::string MixListIngredients(const std::string& holder) {
        CopyFeedForm* list = ListOf(holder);
        if (!list) return "";
        const std::vector<int> feeds = PlainFeeds(g::Feedbanks(list->PassFBIndx()));
        if (feeds.size() < 3) return Skip("too few plain feeds to mix");
        const size_t first = size_t(Below(static_cast<int>(feeds.size()) - 1));
        return MixIngredientsIn(*list, list->vsgCopyFeed, holder, {feeds[first], feeds[first + 1]});
    }
    // Action > Mix Ingredients on those rows of the window's list (the ration window's, or the
    // feedbank and mix window's), a name typed, and OK. It mixes the lines chosen that are still in
    // the list once the question its click may bring is answered; when none is, it says that nothing
    // is selected and changes nothing. A name that a line of the list other than those bears (in any
    // case, between blanks) is refused at OK with one message, and the window stays; the user then
    // types a name of the mix's own, or one of the lines mixed. The lines give way to one line of the
    // name, in the first one's place, which stands for an ingredient mix of their feeds, in their
    // order. Answers the name, "" when no mix was made.
    std::string MixIngredientsIn(ChildWindow& window, Grid& grid, const std::string& holder,
                                 const std::vector<int>& rows) {
        const FeedBank* record = Record(holder);
        if (!record || rows.empty()) return Skip("no feeds to mix");
        const std::vector<int32_t> chosen = IdentitiesOf(*record, rows);
        std::string said;
        for (int r : rows) said += " " + std::to_string(r) + " (" + TrimBlanks(record->Feeds(r).Name) + ")";
        Note("  Mix Ingredients on " + RxSetName(*record) + "'s feeds" + said);
        ChooseRows(window, grid, rows);
        if (!Click("mnuActionMix", 0)) return "";
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "ingmix") return Skip("no Mix Ingredients");
        record = Record(holder);
        if (!record) return Skip("the record went");
        const std::vector<int> left = RowsOf(*record, chosen);
        std::vector<std::string> others, mixed;
        for (int i = 1; i <= record->NumberFeeds; ++i)
            (std::find(left.begin(), left.end(), i) == left.end() ? others : mixed)
                .push_back(TrimBlanks(record->Feeds(i).Name));
        Grid& cells = dialog->vsgDialog[0];
        const int nameRow = IngredientMixView::kNameRow;
        if (!left.empty() && !others.empty() && Chance(3)) {
            const std::string taken = Varied(Pick(others));
            Note("  named \"" + taken + "\", which another feed of the list bears");
            const std::string before = NamesOf(*record);
            if (TypeInto(cells, nameRow, 0, taken)) {
                const size_t boxes = prompted_.size();
                OkOfAMixingView(*dialog);
                record = Record(holder);
                if (!record || NamesOf(*record) != before)
                    return Failed("Mix Ingredients took the name \"" + taken + "\", which another feed of " +
                                  RxSetName(g::RationBank) + " bears, for " + said);
                if (prompted_.size() - boxes != 1)
                    return Failed("Mix Ingredients refused the name \"" + taken + "\" with " +
                                  std::to_string(prompted_.size() - boxes) + " boxes, where one says why");
                if (RightPane<DialogForm>(winkey::kDialog) != dialog || dialog->PassViewKey() != "ingmix")
                    return Failed("Mix Ingredients went at the name \"" + taken + "\" it refused");
            }
        }
        std::string name = FreshName("Blend");
        // The name of a line mixed is free for the mix, unless an ingredient mix bears it already.
        if (!mixed.empty() && Chance(5)) {
            const std::string own = Pick(mixed);
            const bool free = std::none_of(g::IngMixBanks.begin(), g::IngMixBanks.end(),
                                           [&](const FeedBank& mix) { return SameName(mix.Name, own); }) &&
                              std::none_of(others.begin(), others.end(),
                                           [&](const std::string& other) { return SameName(other, own); });
            if (free) name = own;
        }
        Note("  named \"" + name + "\"");
        if (!TypeInto(cells, nameRow, 0, name)) return "";
        // What OK leaves: the lines still chosen give way to one line of the name.
        std::string expected, feeds;
        for (int i = 1; i <= record->NumberFeeds; ++i) {
            const std::string line = TrimBlanks(record->Feeds(i).Name);
            if (std::find(left.begin(), left.end(), i) == left.end()) {
                expected += line + "\n";
                continue;
            }
            if (i == left.front()) expected += name + "\n";
            feeds += line + "\n";
        }
        const std::string before = NamesOf(*record);
        const size_t boxes = prompted_.size();
        // The dialog goes with its OK.
        const std::string nothingSelected = dialog->Messages(kDialogMsgNothingSelected).Msg;
        OkOfAMixingView(*dialog);
        record = Record(holder);
        if (!record) return Skip("the record went");
        if (left.empty()) {
            if (NamesOf(*record) != before)
                return Failed("Mix Ingredients, none of the feeds chosen left in " + RxSetName(*record) +
                              ", changed its feeds to " + NamesOf(*record));
            if (!Said(boxes, nothingSelected))
                return Failed("Mix Ingredients, none of the feeds chosen left in " + RxSetName(*record) +
                              ", did not say that nothing is selected");
            return "";
        }
        if (NamesOf(*record) == before) return Skip("no mix was made");
        if (NamesOf(*record) != expected)
            return Failed("Mix Ingredients on " + RxSetName(*record) + "'s feeds" + said +
                          " left its feeds " + NamesOf(*record) + "where it should have left " + expected);
        const FeedBank* mix = MixOfLine(*record, name);
        if (!mix) return Failed("no ingredient mix stands behind the line " + name + " Mix Ingredients made");
        if (NamesOf(*mix) != feeds)
            return Failed("the ingredient mix " + name + " holds " + NamesOf(*mix) +
                          "where the feeds mixed were " + feeds);
        // The feeds mixed are lines of the list no more: what was typed for them went with them.
        for (int32_t identity : chosen)
            if (!FeedOfIdentityAnywhere(identity).record) FeedDeleted(identity);
        MarkFeedList(holder, "");
        MarkIngredientMix(holder, *mix);
        return name;
    }
    // The sequence's failure, from a step that answers a name.
    std::string Failed(const std::string& what) {
        Fail(what);
        return "";
    }
    // The OK of Mix Ingredients or UnMix Ingredients, which holds nothing pending: what it does to
    // the ration's feeds is marked next.
    void OkOfAMixingView(DialogForm& dialog) {
        Note("  OK");
        ++step_;
        dialog.ButtonClick(DialogClick::OK);
    }
    // The ingredient mix of the holder as it is, kept: a line of the holder stands for it.
    void MarkIngredientMix(const std::string& holder, const FeedBank& mix) {
        RxMark m = RxNewMark(RxIn::IngMix, "", std::to_string(mix.NumberFeeds), holder,
                             "ingredient mix " + TrimBlanks(mix.Name));
        m.feed = TrimBlanks(mix.Name);
        m.what = (holder.empty() ? std::string("the ration's") : holder + "'s") + " ingredient mix " +
                 m.feed + " of " + m.text + " feeds";
        Mark(m);
    }
    // A name as the user may type one that a line bears: as it is, in capitals, or in small letters
    // between blanks.
    std::string Varied(const std::string& name) {
        std::string varied = name;
        switch (Below(3)) {
            case 0:
                return varied;
            case 1:
                std::transform(varied.begin(), varied.end(), varied.begin(),
                               [](unsigned char c) { return std::toupper(c); });
                return varied;
            default:
                std::transform(varied.begin(), varied.end(), varied.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                return " " + varied + "  ";
        }
    }
    // The lists of the user's with a line that stands for an ingredient mix: "" the ration, else the
    // name of a feedbank or mix that no other loaded record bears.
    static std::vector<std::string> ListsWithMixLines() {
        std::vector<std::string> holders;
        if (!MixLines(g::RationBank).empty()) holders.push_back("");
        for (const FeedBank& bank : g::Feedbanks)
            if (bank.Custom == kYes && !MixLines(bank).empty() && OneOfItsName(bank.Name))
                holders.push_back(bank.Name);
        return holders;
    }
    static bool OneOfItsName(const std::string& name) {
        return std::count_if(g::Feedbanks.begin(), g::Feedbanks.end(),
                             [&](const FeedBank& b) { return b.Name == name; }) == 1;
    }

    // The windows that rename a feed.
    enum class Renamer { Left, Tables, FeedWindow };
    // Where a window shows a feed's name: the grid and cell to type into, and its window's key.
    struct NameCell {
        ChildWindow* window = nullptr;
        Grid* grid = nullptr;
        int row = 0, col = 0;
        std::string key;
    };
    // The window shows the holder's feed of that identity, ready for a name; no grid when it could
    // not (the question of the window it replaced may have taken the feed away).
    NameCell ShowNameOf(Renamer how, const std::string& holder, int32_t identity) {
        if (how == Renamer::Left) {
            if (holder.empty()) {
                RationForm* ration = RationShown();
                const int row = RowOfIdentity(g::RationBank, identity);
                if (!ration || row == 0) return {};
                return {ration, &ration->vsgRation[0], row, 1, winkey::kRation};
            }
            CopyFeedForm* list = ListOf(holder);
            if (!list) return {};
            const int row = RowOfIdentity(g::Feedbanks(list->PassFBIndx()), identity);
            return {list, &list->vsgCopyFeed, row, 1, winkey::kCopyFeed};
        }
        if (how == Renamer::Tables) {
            TablesForm* tables = holder.empty() ? ShowFeedTablesOnTheRation() : FeedTablesShown();
            const int16_t set = holder.empty() ? 0 : IndexOf(holder);
            if (!tables || (!holder.empty() && set == 0)) return {};
            if (set != 0) {
                const std::vector<int> items = FeedSets(*tables, [set](int16_t s) { return s == set; });
                if (items.empty()) return {};
                tables->ComboClick(items.front());
                if (tables->ShownFeedBank != set) return {};
            }
            const int row = RowOfIdentity(FeedSetAtIndex(set), identity);
            if (row == 0) return {};
            return {tables, &tables->vsgTab[1], tables->vsgTab[1].FixedRows() + row - 1, 1, winkey::kTables};
        }
        // The feed window, on the ration's feed, or on the ration's first feed and then on the feed
        // chosen in the record's list on the left, which it follows.
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        const int row = RowOfIdentity(g::RationBank, identity);
        if (!ration || (holder.empty() && row == 0)) return {};
        if (g::RationBank.NumberFeeds > 0) ration->vsgRation[0].Select(holder.empty() ? row : 1, 1);
        if (!Click("mnuCurrView", 5) || !RightPane<FeedForm>(winkey::kFeed)) return {};
        if (!holder.empty()) {
            const int16_t set = IndexOf(holder);
            if (set == 0) return {};
            auto& list = g::Forms.Load<CopyFeedForm>(winkey::kCopyFeed);
            list.SetPassFBIndx(set);
            g::Forms.Show(list);
            const int at = RowOfIdentity(g::Feedbanks(set), identity);
            if (!ListShown() || at == 0) return {};
            list.vsgCopyFeed.Select(at, 1);
        }
        auto* form = RightPane<FeedForm>(winkey::kFeed);
        if (!form) return {};
        Register(form->Messages(kFeedMsgSaveQuestion).Msg, winkey::kFeed);
        const int16_t set = form->LoadedFBIndx();
        if (set < 0 || set > g::Feedbanks.UBound()) return {};
        const FeedBank& shown = FeedSetAtIndex(set);
        const int feed = form->PassFeedIndx();
        if (feed < 1 || feed > shown.NumberFeeds || shown.Feeds(feed).Identity != identity) return {};
        return {form, &form->vsgFeed[0], 1, 0, winkey::kFeed};
    }
    // The boxes since the first `boxes`, but for the feed tables' question whether to edit a line
    // that stands for an ingredient mix: their count, and whether that question was declined.
    std::pair<size_t, bool> BoxesBesidesTheMixQuestion(size_t boxes, const std::string& window) {
        const auto* tables = g::Forms.Find<TablesForm>(winkey::kTables);
        const std::string ask = window == winkey::kTables && tables ? tables->Messages(17).Msg : "";
        size_t said = 0;
        bool declined = false;
        for (size_t k = boxes; k < prompted_.size(); ++k) {
            if (!ask.empty() && prompted_[k] == ask)
                declined = declined || answers_[k] != ui::AnswerOK;
            else
                ++said;
        }
        return {said, declined};
    }
    // A name typed for the holder's feed in the feed tables or the feed window, pending there: the
    // feed waits for its offer as for a value typed, and their Cancel names it back.
    void MarkNameTyped(const std::string& holder, const std::string& window, int32_t identity) {
        const FeedBank* record = Record(holder);
        if (!record) return;
        RxMark m = RxNewMark(RxIn::FeedNames, "", NamesOf(*record), holder, "feeds", window);
        m.what = (holder.empty() ? std::string("the ration's") : holder + "'s") + " feeds (" +
                 std::to_string(record->NumberFeeds) + ", a name typed)";
        m.identity = identity;
        m.waitBefore = WaitOf(identity);
        SetWait(identity, RxWait::Waits);
        Mark(m);
    }

    // In one list (the ration, or a feedbank or mix of the user's with such a line), a line renamed in
    // the ration window or the list, the feed tables or the feed window: a plain feed to the name of a
    // line that stands for an ingredient mix, or such a line to the name of another line of the list,
    // typed as it is, in capitals or in small letters between blanks, is refused with one message
    // that says why, and nothing changes; such a line renamed to a fresh name takes its mix along.
    // Then the window's OK or Cancel, which names both back. Or, in the feed tables, the line renamed
    // to a fresh name, a plain feed given its old name in the ration window or the list, and the
    // tables' Cancel: that name cannot go back, and the Cancel says so in one message. Then, now and
    // then, UnMix of a mix's line gives back the mix's feeds.
    void RenamesOfLines() {
        if (Chance(3)) OpenGrainsFeedbank();
        if (ListsWithMixLines().empty() || Chance(4)) {
            if (Chance(4) && !UsersRecords().empty())
                MixListIngredients(g::Feedbanks(Pick(UsersRecords())).Name);
            else
                MixRationIngredients();
        }
        if (failed_) return;
        const std::vector<std::string> holders = ListsWithMixLines();
        if (holders.empty()) return Note("  (no list with a line of an ingredient mix)");
        const std::string holder = Pick(holders);
        const FeedBank* record = Record(holder);
        const std::vector<int> lines = MixLines(*record);
        std::vector<int> plain;
        for (int i = 1; i <= record->NumberFeeds; ++i)
            if (std::find(lines.begin(), lines.end(), i) == lines.end()) plain.push_back(i);
        const int kind = plain.empty() ? 1 + Below(2) : Below(3);
        const int row = kind == 0 ? Pick(plain) : Pick(lines);
        std::vector<int> others;
        for (int i = 1; i <= record->NumberFeeds; ++i)
            if (i != row && (kind != 0 || std::find(lines.begin(), lines.end(), i) != lines.end()))
                others.push_back(i);
        if (kind < 2 && others.empty()) return Note("  (no other line to take the name of)");
        // The lines by identity: the question of the window that shows the feed may move them.
        const int32_t identity = record->Feeds(row).Identity;
        const int32_t taken = kind < 2 ? record->Feeds(Pick(others)).Identity : 0;
        const Renamer how = static_cast<Renamer>(Below(3));
        if (how == Renamer::Tables) NoteFeedListsHeld();
        const NameCell cell = ShowNameOf(how, holder, identity);
        record = Record(holder);
        if (!cell.grid || cell.row == 0 || !record) return Note("  (no window shows the feed)");
        const int at = RowOfIdentity(*record, identity), from = taken ? RowOfIdentity(*record, taken) : 0;
        const std::vector<RxLine> before = LinesOfRecord(*record);
        if (at == 0 || (kind < 2 && from == 0) || before[size_t(at - 1)].mix != (kind != 0) ||
            (kind == 0 && !before[size_t(from - 1)].mix))
            return Note("  (the lines changed on the way)");
        const std::string old = before[size_t(at - 1)].name;
        const std::string name = kind < 2 ? Varied(before[size_t(from - 1)].name) : FreshName("Blend");
        Note("  " + RxSetName(*record) + "'s feed " + old + (kind == 0 ? "" : ", a mix's line,") +
             " renamed \"" + name + "\" in the " + cell.key + " window");
        const size_t boxes = prompted_.size();
        const bool took = TypeInto(*cell.grid, cell.row, cell.col, name);
        const auto [said, declined] = BoxesBesidesTheMixQuestion(boxes, cell.key);
        record = Record(holder);
        if (!record) return Note("  (the record went)");
        if (declined) {
            if (LinesOfRecord(*record) != before)
                return Fail("a line was renamed after the tables' Cancel to edit it");
            return Note("  (the line was not edited)");
        }
        if (kind < 2) {
            if (LinesOfRecord(*record) != before)
                return Fail("the " + cell.key + " window renamed " + old + " of " + RxSetName(*record) +
                            " \"" + name + "\", which " +
                            (kind == 0 ? "a line of an ingredient mix" : "another line") +
                            " there bears: its lines are now\n" + SaidLines(LinesOfRecord(*record)) +
                            "where they were\n" + SaidLines(before));
            if (said != 1)
                return Fail("the rename of " + old + " of " + RxSetName(*record) + " to \"" + name +
                            "\" was refused with " + std::to_string(said) + " boxes, where one says why");
            if (cell.key == winkey::kTables) return LeaveTheRightPane();
            return;
        }
        const int now = RowOfIdentity(*record, identity);
        if (!took || now == 0 || !SameName(record->Feeds(now).Name, name)) return Note("  (the name stayed)");
        const FeedBank* mix = MixOfLine(*record, name);
        if (!mix || NamesOf(*mix) != before[size_t(at - 1)].feeds)
            return Fail("the line " + old + " of " + RxSetName(*record) + " renamed " + name + " in the " +
                        cell.key + " window left its ingredient mix behind");
        if (cell.key == winkey::kRation || cell.key == winkey::kCopyFeed) {
            FollowRename(holder, old, name, identity);
            MarkFeedList(holder, "");
            if (Chance(2)) UnmixRationLineOf(holder, name);
            return;
        }
        MarkNameTyped(holder, cell.key, identity);
        const size_t pending = marks_.size() - 1;
        // Now and then the old name given to a plain feed of the list meanwhile, in the ration window
        // or the list the tables' button shows: the Cancel cannot take the name back from it.
        bool blocked = false;
        if (cell.key == winkey::kTables && Chance(3))
            blocked = OldNameTakenMeanwhile(cell, holder, identity, old);
        if (failed_) return;
        if (RightPane<ChildWindow>(cell.key.c_str()) != cell.window ||
            marks_[pending].fate != RxFate::Pending)
            return Note("  (the window let go of the name meanwhile)");
        const bool ok = !blocked && Chance(2);
        const size_t asked = prompted_.size();
        if (cell.key == winkey::kTables) {
            auto* tables = static_cast<TablesForm*>(cell.window);
            Press(winkey::kTables, ok,
                  ok ? std::function<void()>([tables] { tables->ButtonClick(0); })
                     : KitCancel(*tables, [tables] { tables->ButtonClick(1); }));
        } else {
            auto* form = static_cast<FeedForm*>(cell.window);
            Press(winkey::kFeed, ok,
                  ok ? std::function<void()>([form] { form->OkClick(); })
                     : KitCancel(*form, [form] { form->CancelClick(); }));
        }
        if (failed_) return;
        FollowRenameKept(holder, old, identity);
        record = Record(holder);
        const int after = record ? RowOfIdentity(*record, identity) : 0;
        if (ok || after == 0) return;
        const std::string kept = TrimBlanks(record->Feeds(after).Name);
        const size_t boxesAtCancel = BoxesOfTheWindow(asked);
        if (blocked) {
            if (!SameName(kept, name))
                return Fail("the Cancel of the " + cell.key + " window named the line " + name + " back " +
                            kept + ", which a plain feed of " + RxSetName(*record) + " bears since");
            if (boxesAtCancel != 1)
                return Fail("the Cancel of the " + cell.key + " window kept the name " + name + " of " +
                            RxSetName(*record) + "'s line with " + std::to_string(boxesAtCancel) +
                            " boxes, where one says why");
        } else if (!SameName(kept, old) || boxesAtCancel != 0) {
            return Fail("the Cancel of the " + cell.key + " window left the line " + kept + " of " +
                        RxSetName(*record) + ", renamed from " + old + " there, with " +
                        std::to_string(boxesAtCancel) + " boxes");
        }
        const FeedBank* own = MixOfLine(*record, kept);
        if (!own || NamesOf(*own) != before[size_t(at - 1)].feeds)
            return Fail("after the Cancel of the " + cell.key + " window, the line " + kept + " of " +
                        RxSetName(*record) + " no longer stands for its ingredient mix");
    }
    // While the feed tables hold a line renamed from `old`, a plain feed of its list renamed `old` in
    // the ration window, or in the list the tables' button shows: true when it took the name.
    bool OldNameTakenMeanwhile(const NameCell& cell, const std::string& holder, int32_t line,
                               const std::string& old) {
        std::vector<int32_t> plain;
        if (const FeedBank* record = Record(holder))
            for (int i = 1; i <= record->NumberFeeds; ++i)
                if (record->Feeds(i).Identity != line && record->Feeds(i).IsIngredientMix != kYes)
                    plain.push_back(record->Feeds(i).Identity);
        if (plain.empty()) return false;
        ChildWindow* window = nullptr;
        Grid* grid = nullptr;
        if (holder.empty()) {
            if (RationForm* ration = RationShown()) {
                window = ration;
                grid = &ration->vsgRation[0];
            }
        } else {
            Note("  the tables' button for " + holder + "'s list");
            static_cast<TablesForm*>(cell.window)->ButtonClick(2);
            CopyFeedForm* list = ListShown();
            if (list && &g::Feedbanks(list->PassFBIndx()) == Record(holder)) {
                window = list;
                grid = &list->vsgCopyFeed;
            }
        }
        const FeedBank* record = Record(holder);
        const int32_t other = Pick(plain);
        const int at = record ? RowOfIdentity(*record, other) : 0;
        if (!grid || at == 0 || RightPane<TablesForm>(winkey::kTables) != cell.window) return false;
        const std::string was = TrimBlanks(record->Feeds(at).Name);
        Note("  " + was + " renamed \"" + old + "\" in the " + window->Key() + " window");
        if (!TypeInto(*grid, at, 1, old) || !SameName(Record(holder)->Feeds(at).Name, old)) return false;
        FollowRename(holder, was, old, other);
        MarkFeedList(holder, "");
        return true;
    }
    // UnMix of the holder's line of that name, in the ration window or the holder's list on the left.
    void UnmixRationLineOf(const std::string& holder, const std::string& name) {
        if (holder.empty()) return UnmixRationLine(name);
        CopyFeedForm* list = ListShown();
        const FeedBank* record = Record(holder);
        if (!list || !record || &g::Feedbanks(list->PassFBIndx()) != record) return;
        for (int i : MixLines(*record))
            if (SameName(record->Feeds(i).Name, name)) {
                UnmixChosen(*list, list->vsgCopyFeed, holder, {i});
                return;
            }
    }

    // ---- Save and reopen: each ingredient mix stands behind the same line after its file is read

    static std::string BytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // What a save wrote, as memory held it then: the file's bytes, the lines of the list the file
    // takes (the ration, or the feedbank's or mix's own), and a session's mixes' lines by name.
    struct RxSaved {
        std::string bytes;
        std::vector<RxLine> lines;
        std::map<std::string, std::vector<RxLine>> mixes;
    };
    // The session's file was written.
    void SessionSaved() {
        if (g::SessionFile.empty() || !fs::exists(g::SessionFile)) return;
        RxSaved saved{BytesOf(g::SessionFile), LinesOfRecord(g::RationBank), {}};
        for (const FeedBank& bank : g::Feedbanks)
            if (bank.FBType == fbtype::kMix && bank.ParentID == g::RationBank.ID && OneOfItsName(bank.Name))
                saved.mixes[bank.Name] = NamesOnly(LinesOfRecord(bank));
        saved_[fs::path(g::SessionFile).filename().string()] = std::move(saved);
    }
    // A feedbank's or mix's file was written under that name.
    void RecordSaved(const std::string& file) {
        const std::string name = fs::path(file).stem().string();
        if (!fs::exists(File(file)) || !OneOfItsName(name)) return;
        saved_[file] = {BytesOf(File(file)), LinesOfRecord(*Record(name)), {}};
    }
    // A file a save wrote was read back (File > Open): each list it takes holds the lines it held
    // when the file was written, each ingredient mix behind the same line, by the line's name and
    // place, with the same feeds; a session's mixes hold their lines' names.
    void CheckReopened(bool sessionClosed) {
        const std::string opened = std::exchange(opened_, "");
        if (opened.empty() || failed_) return;
        const auto saved = saved_.find(opened);
        if (saved == saved_.end()) return;
        if (BytesOf(File(opened)) != saved->second.bytes) return Note("  (" + opened + " was written since)");
        const auto compare = [&](const std::string& what, const std::vector<RxLine>& before,
                                 const std::vector<RxLine>& after) {
            if (before == after || failed_) return;
            Fail("after " + opened + " was read back, " + what + " holds the lines\n" + SaidLines(after) +
                 "where the save wrote\n" + SaidLines(before));
        };
        if (fs::path(opened).extension() == ".ssn") {
            if (!sessionClosed || g::SessionFile != File(opened)) return;
            Note("  (" + opened + " read back: its lines as they were saved)");
            compare("the ration", saved->second.lines, LinesOfRecord(g::RationBank));
            for (const auto& [name, lines] : saved->second.mixes) {
                const FeedBank* mix = Record(name);
                if (mix && mix->ParentID == g::RationBank.ID && OneOfItsName(name))
                    compare("the mix " + name, lines, NamesOnly(LinesOfRecord(*mix)));
            }
            return;
        }
        const std::string name = fs::path(opened).stem().string();
        if (!OneOfItsName(name)) return;
        Note("  (" + opened + " read back: its lines as they were saved)");
        compare(RxSetName(*Record(name)), saved->second.lines, LinesOfRecord(*Record(name)));
    }

    // File > Save As of the session and File > Open > Session of the file it wrote; or File > Save
    // of a feedbank or mix of the user's (one with a line that stands for an ingredient mix, most
    // often), File > Remove of it and File > Open of its file. Each list the file takes holds its
    // lines as they were saved, each ingredient mix behind its own line (CheckReopened). Then UnMix
    // of a plain line of the list read back (one that bears the name an ingredient mix bears in
    // another list, where there is one) does nothing, and UnMix of a mix's line gives its feeds.
    void SaveAndReopen() {
        if (Chance(2)) return SaveAndReopenARecord();
        sessionSavedAs_.clear();
        Note("  File > Save As");
        if (!Click("mnuSaveAs", 0)) return;
        const std::string file = sessionSavedAs_;
        if (file.empty() || g::SessionFile != File(file) || g::CurrentSession.SessionChanged != kNo)
            return Note("  (the session was not saved)");
        AfterCommand();
        if (failed_) return;
        Note("  File > Open > Session: " + file);
        openNext_ = file;
        const bool clicked = Click("mnuOpen", 0);
        openNext_.clear();
        if (!clicked) return;
        AfterCommand();
        if (failed_ || g::SessionFile != File(file)) return Note("  (the session was not read back)");
        UnmixAfterReopen("");
    }
    void SaveAndReopenARecord() {
        if (Chance(2)) OpenGrainsFeedbank();
        std::vector<std::string> names = ListsWithMixLines();
        names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
        if (names.empty() || Chance(4)) {
            names.clear();
            for (int16_t k : UsersRecords())
                if (OneOfItsName(g::Feedbanks(k).Name)) names.push_back(g::Feedbanks(k).Name);
        }
        if (names.empty()) return Note("  (no feedbank or mix of the user's)");
        const std::string name = Pick(names);
        const bool mix = Record(name)->FBType == fbtype::kMix;
        recordSavedAs_.clear();
        Note("  File > Save of " + name);
        SaveRecord(IndexOf(name));
        const std::string file = recordSavedAs_;
        if (file.empty() || !saved_.count(file)) return Note("  (it was not saved)");
        const std::string now = fs::path(file).stem().string();
        AfterCommand();
        if (failed_ || !Loaded(now)) return;
        Note("  File > Remove of " + now);
        removeNext_ = now;
        Click("mnuRemove", mix ? 2 : 1);
        removeNext_.clear();
        if (Loaded(now)) return Note("  (it stayed)");
        AfterCommand();
        if (failed_) return;
        Note("  File > Open of " + file);
        openNext_ = file;
        Click("mnuOpen", mix ? 2 : 1);
        openNext_.clear();
        AfterCommand();
        if (failed_ || !OneOfItsName(now)) return;
        if (CopyFeedForm* list = ListShown(); list && g::Feedbanks(list->PassFBIndx()).Name == now)
            UnmixAfterReopen(now);
    }
    // UnMix of a line of the list read back, in the ration window or its list on the left: a plain
    // line (one that bears the name of an ingredient mix of another list, where there is one) does
    // nothing; now and then a mix's line gives back its feeds.
    void UnmixAfterReopen(const std::string& holder) {
        const FeedBank* record = Record(holder);
        if (!record || record->NumberFeeds == 0) return;
        const std::vector<int> lines = MixLines(*record);
        std::vector<int> plain, named;
        for (int i = 1; i <= record->NumberFeeds; ++i) {
            if (std::find(lines.begin(), lines.end(), i) != lines.end()) continue;
            plain.push_back(i);
            if (std::any_of(g::IngMixBanks.begin(), g::IngMixBanks.end(),
                            [&](const FeedBank& mix) { return SameName(mix.Name, record->Feeds(i).Name); }))
                named.push_back(i);
        }
        const int row = !lines.empty() && (plain.empty() || Chance(3)) ? Pick(lines)
                        : !named.empty()                               ? Pick(named)
                                                                       : Pick(plain);
        if (holder.empty()) {
            if (RationForm* ration = RationShown()) UnmixChosen(*ration, ration->vsgRation[0], "", {row});
            return;
        }
        if (CopyFeedForm* list = ListShown(); list && &g::Feedbanks(list->PassFBIndx()) == record)
            UnmixChosen(*list, list->vsgCopyFeed, holder, {row});
    }

    // ---- Pastes of lines between lists

    // A paste into a list, known before it: the list, the line pasted (its name, and the feeds of the
    // ingredient mix it stands for), the feed cut (0 for a copy), the list's lines and ingredient
    // mixes before it but for that feed, and whether the list holds a line whose name keeps the
    // pasted line out: a line that stands for a mix of that name, or any line of that name where
    // the line pasted stands for a mix (names trimmed, any case).
    struct RxPaste {
        std::string target;
        RxLine line;
        int32_t cut = 0;
        std::vector<RxLine> before;
        std::set<std::string> mixesBefore;
        bool refused = false;
        size_t boxes = 0;
        bool known = false;
    };
    RxPaste PasteComing(const std::string& target, const FeedBank& from, int feed, bool cut) {
        if (feed < 1 || feed > from.NumberFeeds) return {};
        return PasteComing(target, LinesOfRecord(from)[size_t(feed - 1)],
                           cut ? from.Feeds(feed).Identity : 0);
    }
    RxPaste PasteComing(const std::string& target, const RxLine& line, int32_t cut) {
        RxPaste p;
        const FeedBank* record = Record(target);
        if (!record || (!target.empty() && !OneOfItsName(target))) return p;
        p.known = true;
        p.target = target;
        p.line = line;
        p.cut = cut;
        const std::vector<RxLine> lines = LinesOfRecord(*record);
        for (int i = 1; i <= record->NumberFeeds; ++i) {
            if (p.cut != 0 && record->Feeds(i).Identity == p.cut) continue;
            const RxLine& line = lines[size_t(i - 1)];
            p.before.push_back(line);
            p.refused = p.refused || (SameName(line.name, p.line.name) && (line.mix || p.line.mix));
        }
        p.mixesBefore = MixNamesOf(*record);
        // An ingredient mix of the name without its line (a deletion a window holds) leaves the
        // rule's answer open.
        if (!p.refused && MixOfLine(*record, p.line.name)) p.known = false;
        p.boxes = prompted_.size();
        return p;
    }
    static std::set<std::string> MixNamesOf(const FeedBank& record) {
        std::set<std::string> names;
        for (const FeedBank& mix : g::IngMixBanks)
            if (record.ID != 0 && mix.ParentID == record.ID) names.insert(MatchKey(mix.Name));
        return names;
    }
    // After the paste: refused, the list is as it was and one message said why; taken, the list
    // holds the line once more, beside its lines as they were, and a line that stands for an
    // ingredient mix brought a mix of the same feeds and no other, and left no plain line standing
    // for a mix.
    void CheckPaste(const RxPaste& p, const std::string& window) {
        if (!p.known || failed_) return;
        const FeedBank* record = Record(p.target);
        if (!record) return;
        std::vector<RxLine> now;
        const std::vector<RxLine> lines = LinesOfRecord(*record);
        const std::string pasted = p.line.name + (p.line.mix ? ", a mix's line," : "");
        const std::string where = " in the " + window + " window into " + RxSetName(*record);
        if (p.refused) {
            for (int i = 1; i <= record->NumberFeeds; ++i)
                if (p.cut == 0 || record->Feeds(i).Identity != p.cut) now.push_back(lines[size_t(i - 1)]);
            if (now != p.before)
                return Fail("the paste of " + pasted + where +
                            ", which holds a line of that name, left its lines\n" + SaidLines(now) +
                            "where they were\n" + SaidLines(p.before));
            if (prompted_.size() - p.boxes != 1)
                return Fail("the paste of " + pasted + where + " was refused with " +
                            std::to_string(prompted_.size() - p.boxes) + " boxes, where one says why");
            return Note("  (the paste was refused)");
        }
        if (lines.size() == p.before.size()) return Note("  (nothing was pasted)");
        for (size_t j = 0; j < lines.size(); ++j) {
            if (!SameName(lines[j].name, p.line.name)) continue;
            std::vector<RxLine> rest = lines;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(j));
            if (rest != p.before) continue;
            if (lines[j].mix != p.line.mix || lines[j].feeds != p.line.feeds)
                return Fail("the paste of " + pasted + where + " gave it the line " + SaidLines({lines[j]}));
            std::set<std::string> mixes = p.mixesBefore;
            if (p.line.mix) mixes.insert(MatchKey(p.line.name));
            if (MixNamesOf(*record) != mixes) {
                std::string names;
                for (const std::string& name : MixNamesOf(*record)) names += " " + name;
                return Fail("after the paste of " + pasted + where + ", its ingredient mixes are" + names);
            }
            return;
        }
        Fail("the paste of " + pasted + where + " left its lines\n" + SaidLines(lines) + "where they were\n" +
             SaidLines(p.before) + "and the line pasted");
    }
    // The holder a record is known by: "" the ration, else its name.
    static std::string HolderOf(const FeedBank& record) {
        return &record == &g::RationBank ? "" : record.Name;
    }

    // ---- A feed moved while a window holds a value typed for it

    // The record on the left: the ration in the ration window, or the record of the list there.
    FeedBank* LeftRecord() {
        if (g::frmMain.ChildOnLeft == winkey::kRation) return RationShown() ? &g::RationBank : nullptr;
        CopyFeedForm* list = ListShown();
        return list ? &g::Feedbanks(list->PassFBIndx()) : nullptr;
    }
    std::pair<ChildWindow*, Grid*> LeftGrid() {
        if (g::frmMain.ChildOnLeft == winkey::kRation) {
            auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
            return {ration, ration ? &ration->vsgRation[0] : nullptr};
        }
        auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
        return {list, list ? &list->vsgCopyFeed : nullptr};
    }
    // Edit > Cut, Copy or Paste (from the menu or the toolbar) on that row of the window's grid.
    bool EditOnRow(ChildWindow& window, Grid& grid, int row, const char* what) {
        PickRow(grid, row);
        FocusOn(window, grid);
        const bool menu = Chance(2);
        const std::string key = what;
        Note(std::string("  ") + (menu ? "Edit > " : "the toolbar's ") + key);
        return menu ? Click("mnuEdit", key == "cut" ? 2 : key == "copy" ? 3 : 4) : ToolbarOn(key);
    }
    // A CP typed for a plain feed in the feed tables, held there; then that feed cut and pasted into
    // another list: cut on the left and pasted in the tables switched to the other list (the tables'
    // move), or cut in the tables and pasted on the left (the left window's move); now and then the
    // feed renamed in its new list's window after the tables' move. Then the tables' OK or Cancel,
    // or their question at a change of view. The Cancel (or No) puts the CP back on the feed wherever
    // it is, with its wait, and the tables' own move back whole; a feed of the tables' move that
    // another window changed since stays where it is, and the Cancel says so in one message.
    void MoveAfterAValueTyped() {
        EnsureAUsersRecord();
        if (Chance(3)) return MoveAfterAValueTypedInTheFeedWindow();
        TablesForm* tables = FeedTablesShown();
        FeedBank* left = LeftRecord();
        const auto [leftWindow, leftGrid] = LeftGrid();
        if (!tables || !left || !leftGrid || tables->ViewEdited() ||
            (left != &g::RationBank && !OneOfItsName(left->Name)))
            return Note("  (no feed tables free beside a list)");
        const int16_t leftSet = left == &g::RationBank ? 0 : IndexOf(left->Name);
        const std::vector<int> others = FeedSets(*tables, [leftSet](int16_t set) {
            // A list without feeds has no row to paste on.
            return set != leftSet && (set == 0 || g::Feedbanks(set).Custom == kYes) &&
                   FeedSetAtIndex(set).NumberFeeds > 0;
        });
        if (others.empty()) return Note("  (no other list of the user's)");
        const bool tablesMove = Chance(2);
        // The tables' move takes a feed of the list on the left; the other, one of the other list.
        const int otherItem = Pick(others);
        const int16_t otherSet = tables->ComboFeedSets[size_t(otherItem)];
        const std::vector<int> items =
            FeedSets(*tables, [&](int16_t set) { return set == (tablesMove ? leftSet : otherSet); });
        if (items.empty()) return;
        tables->ComboClick(items.front());
        FeedBank& from = FeedSetAtIndex(tables->ShownFeedBank);
        const std::vector<int> plain = PlainFeeds(from);
        if (from.NumberFeeds < 2 || plain.empty()) return Note("  (no feed to spare)");
        const int feed = Pick(plain);
        const int32_t identity = from.Feeds(feed).Identity;
        const std::string fromHolder = HolderOf(from);
        NoteFeedListsHeld();
        Grid& table = tables->vsgTab[1];
        const int cp = ColumnHeaded(table, "CP");
        if (cp == 0) return;
        const float cpBefore = from.Values(feed).CP;
        const std::vector<float> values = ValuesOf(from, &FeedValues::CP);
        Note("  the CP of " + TrimBlanks(from.Feeds(feed).Name) + " (" + RxSetName(from) +
             ") in the feed tables");
        if (!TypeInto(table, table.FixedRows() + feed - 1, cp, FreshNumber(20))) return;
        MarkFeedValue(tables->ShownFeedBank, values, &FeedValues::CP, "CP", winkey::kTables, feed);
        if (failed_) return;
        const std::map<std::string, std::string> before = FeedLists();
        std::string target;
        if (tablesMove) {
            if (!EditOnRow(*leftWindow, *leftGrid, feed, "cut")) return LeaveTheRightPane();
            tables->ComboClick(otherItem);
            if (tables->ShownFeedBank != otherSet) return LeaveTheRightPane();
            target = HolderOf(FeedSetShown(*tables));
            if (!EditOnRow(*tables, table, std::max(table.FixedRows(), table.Rows() - 1), "paste"))
                return LeaveTheRightPane();
        } else {
            if (!EditOnRow(*tables, table, table.FixedRows() + feed - 1, "cut")) return LeaveTheRightPane();
            target = HolderOf(*left);
            if (!g::Forms.IsLoaded(leftWindow) ||
                !EditOnRow(*leftWindow, *leftGrid, std::max(leftGrid->FixedRows(), leftGrid->Rows() - 1),
                           "paste"))
                return LeaveTheRightPane();
        }
        if (g::Forms.Find<TablesForm>(winkey::kTables) != tables) return Note("  (the tables went)");
        const RxFeedAt moved = FeedOfIdentityAnywhere(identity);
        if (!moved.record || HolderOf(*moved.record) != target) return Note("  (the feed did not move)");
        MarkFeedListChanges(before, tablesMove ? winkey::kTables : "");
        CheckMemory("after the move");
        if (failed_) return;
        // The feed changed in its new list's window: the tables' Cancel cannot take it back.
        bool changedSince = false;
        if (tablesMove && !target.empty() && Chance(3)) {
            Note("  the tables' button for " + target + "'s list");
            tables->ButtonClick(2);
            if (CopyFeedForm* list = ListShown(); list && g::Feedbanks(list->PassFBIndx()).Name == target &&
                                                  RightPane<TablesForm>(winkey::kTables) == tables) {
                const FeedBank& record = g::Feedbanks(list->PassFBIndx());
                const int row = RowOfIdentity(record, identity);
                const std::string old = row ? TrimBlanks(record.Feeds(row).Name) : "",
                                  fresh = FreshName("Renamed");
                Note("  " + old + " renamed " + fresh + " in " + target + "'s list");
                if (row && TypeInto(list->vsgCopyFeed, row, 1, fresh) &&
                    SameName(record.Feeds(row).Name, fresh)) {
                    FollowRename(target, old, fresh, identity);
                    MarkFeedList(target, "");
                    changedSince = true;
                }
            }
        }
        if (RightPane<TablesForm>(winkey::kTables) != tables) return Note("  (the tables went)");
        const size_t boxes = prompted_.size();
        const int answer = Below(3);
        bool kept = answer == 0;
        if (answer < 2) {
            Press(winkey::kTables, kept,
                  kept ? std::function<void()>([tables] { tables->ButtonClick(0); })
                       : KitCancel(*tables, [tables] { tables->ButtonClick(1); }));
        } else {
            // The tables go with the change of view.
            const std::string question = tables->Messages(16).Msg;
            Note("  View > Animal");
            Click("mnuCurrView", 2);
            const auto asked =
                std::find(prompted_.begin() + static_cast<std::ptrdiff_t>(boxes), prompted_.end(), question);
            if (asked == prompted_.end() || answers_[size_t(asked - prompted_.begin())] == ui::AnswerCancel)
                return Note("  (the tables keep their edits)");
            kept = answers_[size_t(asked - prompted_.begin())] == ui::AnswerYes;
        }
        if (failed_) return;
        const RxFeedAt at = FeedOfIdentityAnywhere(identity);
        if (kept || !at.record) return;
        const std::string now = HolderOf(*at.record);
        if (DocNumber(at.record->Values(at.feed).CP) != DocNumber(cpBefore))
            return Fail("after the tables' put-back, " + TrimBlanks(at.record->Feeds(at.feed).Name) + " of " +
                        RxSetName(*at.record) + ", moved since the CP was typed for it, holds CP " +
                        DocNumber(at.record->Values(at.feed).CP) + " where it held " + DocNumber(cpBefore));
        const size_t boxesAfter = BoxesOfTheWindow(boxes) - (answer == 2 ? 1 : 0);
        if (tablesMove && !changedSince && now != fromHolder)
            return Fail("the tables' put-back left " + TrimBlanks(at.record->Feeds(at.feed).Name) + " in " +
                        RxSetName(*at.record) + ", where their own paste had brought it from " +
                        (fromHolder.empty() ? std::string("the ration") : fromHolder));
        if (tablesMove && changedSince && (now != target || boxesAfter != 1))
            return Fail("the tables' put-back of the paste of a feed renamed since in " + target +
                        " left it in " + RxSetName(*at.record) + " with " + std::to_string(boxesAfter) +
                        " boxes, where it stays and one box says so");
        if (!tablesMove && now != target)
            return Fail("the tables' put-back took " + TrimBlanks(at.record->Feeds(at.feed).Name) +
                        " out of " + (target.empty() ? std::string("the ration") : target) +
                        ", where another window's paste had brought it");
        if ((!tablesMove || !changedSince) && boxesAfter != 0)
            return Fail("the tables' put-back said \"" + prompted_.back() +
                        "\" though it could put back all it did");
    }
    // View > Feed on a plain ration feed, a CP typed there, held; that feed cut in the ration window
    // and pasted at the end of a feedbank's or mix's list shown on the left, which the feed window
    // then follows; then the feed window's OK or Cancel. The Cancel puts the CP back on the feed in
    // its new list, which keeps it: the move was the ration window's and the list's.
    void MoveAfterAValueTypedInTheFeedWindow() {
        RationForm* ration = RationShown();
        const std::vector<int> plain = PlainFeeds(g::RationBank);
        if (!ration || plain.empty() || g::RationBank.NumberFeeds < 2)
            return Note("  (no ration feed to move)");
        ration->vsgRation[0].Select(Pick(plain), 1);
        if (!Click("mnuCurrView", 5)) return;
        auto* form = RightPane<FeedForm>(winkey::kFeed);
        if (!form || form->LoadedFBIndx() != 0) return;
        Register(form->Messages(kFeedMsgSaveQuestion).Msg, winkey::kFeed);
        if (const int tab = TabPosition(form->Tabs, "protein")) form->TabClick(tab);
        const int feed = form->PassFeedIndx();
        if (feed < 1 || feed > g::RationBank.NumberFeeds || g::RationBank.Feeds(feed).IsIngredientMix == kYes)
            return Note("  (no feed of its own values in the feed window)");
        const int32_t identity = g::RationBank.Feeds(feed).Identity;
        const float cpBefore = g::RationBank.Values(feed).CP;
        const std::vector<float> values = ValuesOf(g::RationBank, &FeedValues::CP);
        if (!TypeInto(form->vsgFeed[1], 1, 1, FreshNumber(20))) return;
        MarkFeedValue(0, values, &FeedValues::CP, "CP", winkey::kFeed, feed);
        const std::vector<int16_t> sets = UsersRecords();
        if (failed_ || sets.empty() || !RationShown()) return LeaveTheRightPane();
        const std::map<std::string, std::string> before = FeedLists();
        const int row = RowOfIdentity(g::RationBank, identity);
        if (row == 0 || !EditOnRow(*ration, ration->vsgRation[0], row, "cut")) return LeaveTheRightPane();
        const int16_t set = Pick(sets);
        auto& list = g::Forms.Load<CopyFeedForm>(winkey::kCopyFeed);
        list.SetPassFBIndx(set);
        g::Forms.Show(list);
        if (!ListShown()) return LeaveTheRightPane();
        Note("  " + g::Feedbanks(set).Name + "'s list on the left");
        if (!EditOnRow(list, list.vsgCopyFeed, std::max(1, list.vsgCopyFeed.Rows() - 1), "paste"))
            return LeaveTheRightPane();
        MarkFeedListChanges(before, "");
        const RxFeedAt moved = FeedOfIdentityAnywhere(identity);
        CheckMemory("after the move");
        if (failed_ || !moved.record || moved.record == &g::RationBank) return LeaveTheRightPane();
        form = RightPane<FeedForm>(winkey::kFeed);
        if (!form) return Note("  (the feed window went)");
        const bool ok = Chance(2);
        const size_t boxes = prompted_.size();
        Press(winkey::kFeed, ok,
              ok ? std::function<void()>([form] { form->OkClick(); })
                 : KitCancel(*form, [form] { form->CancelClick(); }));
        const RxFeedAt at = FeedOfIdentityAnywhere(identity);
        if (failed_ || ok || !at.record) return;
        if (at.record != moved.record)
            return Fail("the feed window's Cancel took " + TrimBlanks(at.record->Feeds(at.feed).Name) +
                        " out of " + RxSetName(*moved.record) +
                        ", where the ration window's cut and the list's paste had moved it");
        if (DocNumber(at.record->Values(at.feed).CP) != DocNumber(cpBefore))
            return Fail("after the feed window's Cancel, " + TrimBlanks(at.record->Feeds(at.feed).Name) +
                        " of " + RxSetName(*at.record) + " holds CP " +
                        DocNumber(at.record->Values(at.feed).CP) + " where it held " + DocNumber(cpBefore) +
                        " before the CP was typed for it");
        if (BoxesOfTheWindow(boxes) != 0) return Fail("the feed window's Cancel said " + prompted_.back());
    }

    // ---- A command on the lines chosen after a question whose No puts back a sort, a Delete or a
    // paste

    // The feed tables on the ration (or on Grains, whose list is on the left) hold a sort, a Delete
    // or a paste of its feeds; lines are chosen on the left; then Action > UnMix Ingredients, Action
    // > Mix Ingredients or View > Feed, whose click brings the tables' question, answered as the
    // user answers. The command acts on the lines chosen, wherever the answer moved them: a line
    // gone takes no part, and where none is left UnMix and Mix Ingredients say nothing is selected.
    void CommandAfterAPutBack() {
        const int command = Below(3);
        std::string holder;
        if (command == 0 && Chance(3)) {
            OpenGrainsFeedbank();
            if (Loaded("Grains") && OneOfItsName("Grains") && !MixLines(*Record("Grains")).empty())
                holder = "Grains";
        }
        if (command == 0 && holder.empty() && MixLines(g::RationBank).empty() &&
            MixRationIngredients().empty())
            return;
        if (failed_) return;
        TablesForm* tables = nullptr;
        if (holder.empty()) {
            tables = ShowFeedTablesOnTheRation();
            if (!RationShown()) return;
        } else {
            if (!ListOf(holder)) return;
            tables = RightPane<TablesForm>(winkey::kTables);
        }
        const FeedBank* record = Record(holder);
        if (!tables || !record || record->NumberFeeds < 3 || tables->ViewEdited())
            return Note("  (no tables free on a list of three feeds)");
        NoteFeedListsHeld();
        const std::map<std::string, std::string> before = FeedLists();
        Grid& table = tables->vsgTab[1];
        switch (Below(3)) {
            case 0: {
                const int cp = ColumnHeaded(table, "CP");
                const int col = Chance(2) && cp > 0 ? cp : 1;
                Note("  a press on the heading of column " + std::to_string(col) + " of the feed tables");
                PressOn(*tables, table, 0, col);
                break;
            }
            case 1: {
                const int feed = 1 + Below(record->NumberFeeds);
                Note("  " + TrimBlanks(record->Feeds(feed).Name) + " deleted in the feed tables");
                DeleteInTables(*tables, table.FixedRows() + feed - 1, Below(3));
                break;
            }
            default: {
                const std::vector<int> plain = PlainFeeds(*record);
                if (plain.empty()) break;
                const int feed = Pick(plain);
                Note("  " + TrimBlanks(record->Feeds(feed).Name) + " copied and pasted in the feed tables");
                if (EditOnRow(*tables, table, table.FixedRows() + feed - 1, "copy"))
                    EditOnRow(*tables, table, table.Rows() - 1, "paste");
            }
        }
        if (RightPane<TablesForm>(winkey::kTables) != tables) return Note("  (the tables went)");
        MarkFeedListChanges(before, winkey::kTables);
        if (!AnyPending(winkey::kTables)) return Note("  (the feeds stayed as they were)");
        CheckMemory("after the tables' change");
        record = Record(holder);
        const auto [window, grid] = LeftGrid();
        if (failed_ || !record || !window || !grid) return;
        std::vector<int> rows;
        const std::vector<int> lines = MixLines(*record), plain = PlainFeeds(*record);
        if (command == 0) {
            if (lines.empty()) return Note("  (no line of an ingredient mix left)");
            rows.push_back(Pick(lines));
        } else if (command == 1) {
            if (plain.size() < 3) return Note("  (too few plain feeds)");
            const size_t first = size_t(Below(static_cast<int>(plain.size()) - 1));
            rows = {plain[first], plain[first + 1]};
        } else {
            if (plain.empty()) return;
            rows.push_back(Pick(plain));
        }
        if (command == 0) {
            UnmixChosen(*window, *grid, holder, rows);
        } else if (command == 1) {
            MixIngredientsIn(*window, *grid, holder, rows);
        } else if (holder.empty()) {
            ViewFeedChosen(rows.front());
        }
    }
    // View > Feed with that ration feed chosen in the ration window: the feed window shows it,
    // wherever the question of the window it replaces moved it.
    void ViewFeedChosen(int row) {
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        if (!ration || row < 1 || row > g::RationBank.NumberFeeds) return;
        const int32_t identity = g::RationBank.Feeds(row).Identity;
        const std::string name = TrimBlanks(g::RationBank.Feeds(row).Name);
        Note("  View > Feed on ration feed " + std::to_string(row) + " (" + name + ")");
        ChooseRows(*ration, ration->vsgRation[0], {row});
        if (!Click("mnuCurrView", 5)) return;
        auto* form = RightPane<FeedForm>(winkey::kFeed);
        if (!form) return;
        Register(form->Messages(kFeedMsgSaveQuestion).Msg, winkey::kFeed);
        const int at = RowOfIdentity(g::RationBank, identity);
        if (at == 0) return Note("  (the feed chosen has left the ration)");
        if (form->LoadedFBIndx() != 0 || form->PassFeedIndx() != at) {
            const FeedBank& shown = FeedSetAtIndex(std::max<int16_t>(0, form->LoadedFBIndx()));
            const int feed = form->PassFeedIndx();
            return Fail("View > Feed on " + name + " shows " +
                        (feed >= 1 && feed <= shown.NumberFeeds ? TrimBlanks(shown.Feeds(feed).Name)
                                                                : std::string("no feed")) +
                        " of " + RxSetName(shown) + ", where " + name + " is now ration feed " +
                        std::to_string(at));
        }
    }

    // ---- A line of an ingredient mix pasted into Make Mixes

    // Action > Make Mixes; a ration line that stands for an ingredient mix cut or copied in the ration
    // window and pasted on Make Mixes' first row; the first mix named; then OK or Cancel. The mix OK
    // keeps holds the line, standing for an ingredient mix of the same feeds; Cancel gives a line cut
    // back to the ration with its mix.
    void MakeMixesWithAMixLine() {
        if (MixLines(g::RationBank).empty() && MixRationIngredients().empty()) return;
        if (failed_ || !Click("mnuActionMix", 2)) return;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "makemix" || AnyPending(winkey::kDialog)) return;
        Register(dialog->Messages(kDialogMsgClose).Msg, winkey::kDialog);
        RationForm* ration = RationShown();
        const std::vector<int> lines = MixLines(g::RationBank);
        if (!ration || lines.empty()) return Note("  (no line of an ingredient mix)");
        const int row = Pick(lines);
        const RxLine line = LinesOfRecord(g::RationBank)[size_t(row - 1)];
        const bool cut = Chance(2) && g::RationBank.NumberFeeds > 1;
        const std::map<std::string, std::string> before = FeedLists();
        Note("  ration line " + std::to_string(row) + " (" + line.name + ", a mix's line)");
        if (!EditOnRow(*ration, ration->vsgRation[0], row, cut ? "cut" : "copy")) return;
        Grid& grid = dialog->vsgDialog[0];
        grid.Select(1, 1);
        g::Forms.Activate(dialog);
        dialog->SetActiveControlGrid(&grid);
        Note("  the toolbar's Paste on Make Mixes' first row");
        if (!ToolbarOn("paste")) return;
        const std::vector<int16_t> mixes = dialog->MakeMixIndexes();
        if (mixes.empty() || g::Feedbanks(mixes.front()).NumberFeeds == 0)
            return Note("  (nothing was pasted)");
        // A cut is Make Mixes' own edit of the ration, which its Cancel gives back; its new mixes are
        // followed by their names.
        if (NamesOf(g::RationBank) != before.at("")) MarkFeedList("", winkey::kDialog);
        const std::string name = FreshName("Made");
        if (!TypeInto(grid, 0, 1, name) || !Loaded(name)) return Note("  (no mix of that name)");
        Mark(RxNewMark(RxIn::Word, "", name, name, "mix made", winkey::kDialog));
        const bool ok = Chance(2);
        Press(winkey::kDialog, ok,
              ok ? std::function<void()>([dialog] { dialog->ButtonClick(DialogClick::OK); })
                 : KitCancel(*dialog, [dialog] { dialog->ButtonClick(DialogClick::Cancel); }));
        if (failed_ || RightPane<DialogForm>(winkey::kDialog) == dialog) return;
        const auto standsFor = [&](const FeedBank& record) {
            for (const RxLine& l : LinesOfRecord(record))
                if (SameName(l.name, line.name) && l.mix && l.feeds == line.feeds) return true;
            return false;
        };
        if (ok) {
            const FeedBank* kept = OneOfItsName(name) ? Record(name) : nullptr;
            if (!kept) return Note("  (no mix " + name + " kept)");
            if (!standsFor(*kept))
                return Fail("the mix " + name + " Make Mixes kept holds the lines\n" +
                            SaidLines(LinesOfRecord(*kept)) + "where " + line.name +
                            " stands for its ingredient mix of " + line.feeds);
            return;
        }
        if (cut && !standsFor(g::RationBank))
            return Fail("Make Mixes' Cancel gave the ration the lines\n" +
                        SaidLines(LinesOfRecord(g::RationBank)) + "where the line " + line.name +
                        " cut into it comes back with its ingredient mix");
    }

    // Action > UnMix Ingredients on the ration line that stands for the mix.
    void UnmixRationLine(const std::string& mix) {
        RationForm* ration = RationShown();
        int row = 0;
        for (int i = 1; i <= g::RationBank.NumberFeeds && row == 0; ++i)
            if (g::RationBank.Feeds(i).IsIngredientMix == kYes && SameName(g::RationBank.Feeds(i).Name, mix))
                row = i;
        if (!ration || row == 0) return Note("  (no line of " + mix + " to unmix)");
        UnmixChosen(*ration, ration->vsgRation[0], "", {row});
    }
    // The record's feeds of those identities that are still in it, in its order.
    static std::vector<int> RowsOf(const FeedBank& record, const std::vector<int32_t>& identities) {
        std::vector<int> rows;
        for (int i = 1; i <= record.NumberFeeds; ++i)
            if (std::find(identities.begin(), identities.end(), record.Feeds(i).Identity) != identities.end())
                rows.push_back(i);
        return rows;
    }
    static std::vector<int32_t> IdentitiesOf(const FeedBank& record, const std::vector<int>& rows) {
        std::vector<int32_t> identities;
        for (int r : rows)
            if (r >= 1 && r <= record.NumberFeeds) identities.push_back(record.Feeds(r).Identity);
        return identities;
    }
    // Those rows of the window's grid chosen (the ration window's or the feedbank and mix window's),
    // then Action > UnMix Ingredients, whose click may bring the question of the window on the right,
    // and OK. UnMix acts on the lines chosen, wherever that question's answer moved them: each line of
    // them still in the record that stands for an ingredient mix gives way to the mix's feeds, in its
    // place, and the mix goes; a plain line stays as it is; when none of them is left, UnMix says that
    // nothing is selected and changes nothing. Answers whether UnMix came.
    bool UnmixChosen(ChildWindow& window, Grid& grid, const std::string& holder,
                     const std::vector<int>& rows) {
        FeedBank* record = Record(holder);
        if (!record) return false;
        const std::vector<int32_t> chosen = IdentitiesOf(*record, rows);
        if (chosen.empty()) return Skip("no line to unmix");
        std::string said;
        for (int r : rows) said += " " + std::to_string(r) + " (" + TrimBlanks(record->Feeds(r).Name) + ")";
        Note("  UnMix of " + RxSetName(*record) + "'s feeds" + said);
        ChooseRows(window, grid, rows);
        if (!Click("mnuActionMix", 1)) return false;
        auto* dialog = RightPane<DialogForm>(winkey::kDialog);
        if (!dialog || dialog->PassViewKey() != "unmix") return Skip("no UnMix");
        // What the click's question left, which OK acts on.
        record = Record(holder);
        if (!record) return Skip("the record went");
        const std::vector<int> left = RowsOf(*record, chosen);
        std::vector<std::string> expected;
        std::vector<std::string> gone;
        // The lines that stay, with whether each stands for a mix, and the feeds the mixes give back.
        std::vector<std::pair<std::string, bool>> staying, coming;
        for (int i = 1; i <= record->NumberFeeds; ++i) {
            const FeedHeader& feed = record->Feeds(i);
            const FeedBank* mix = feed.IsIngredientMix == kYes ? MixOfLine(*record, feed.Name) : nullptr;
            if (!mix || std::find(left.begin(), left.end(), i) == left.end()) {
                expected.push_back(TrimBlanks(feed.Name));
                staying.emplace_back(TrimBlanks(feed.Name), mix != nullptr);
                continue;
            }
            gone.push_back(TrimBlanks(mix->Name));
            for (int k = 1; k <= mix->NumberFeeds; ++k) {
                expected.push_back(TrimBlanks(mix->Feeds(k).Name));
                coming.emplace_back(TrimBlanks(mix->Feeds(k).Name), mix->Feeds(k).IsIngredientMix == kYes);
            }
        }
        // A feed given back beside a line of its name, one of the two standing for a mix, is refused:
        // UnMix then changes nothing.
        bool clash = false;
        for (const auto& [name, mixLine] : coming)
            for (const auto& [other, otherMix] : staying)
                clash = clash || ((mixLine || otherMix) && SameName(name, other));
        if (clash) {
            Note("  (a feed it gives back would stand beside a line of its name: refused)");
            expected.clear();
            gone.clear();
            for (int i = 1; i <= record->NumberFeeds; ++i) expected.push_back(TrimBlanks(record->Feeds(i).Name));
        }
        std::string names;
        for (const std::string& name : expected) names += name + "\n";
        const std::string before = NamesOf(*record);
        const size_t boxes = prompted_.size();
        // The dialog goes with its OK.
        const std::string nothingSelected = dialog->Messages(kDialogMsgNothingSelected).Msg;
        OkOfAMixingView(*dialog);
        const auto failed = [this](const std::string& what) {
            Fail(what);
            return true;
        };
        record = Record(holder);
        if (!record) return failed("the record went at UnMix's OK");
        if (NamesOf(*record) != names)
            return failed("UnMix of " + RxSetName(*record) + "'s feeds" + said + " left its feeds " +
                          NamesOf(*record) + "where it should have left " + names +
                          (left.empty() ? "(none of the feeds chosen was left)" : ""));
        for (const std::string& name : gone)
            if (MixOfLine(*record, name))
                return failed("UnMix of " + RxSetName(*record) + "'s line " + name +
                              " left its ingredient mix");
        if (clash && BoxesOfTheWindow(boxes) == 0)
            return failed("UnMix of " + RxSetName(*record) + "'s feeds" + said + " was refused without a word");
        if (left.empty() && !Said(boxes, nothingSelected))
            return failed("UnMix, none of the feeds chosen left in " + RxSetName(*record) +
                          ", did not say that nothing is selected");
        for (RxMark& m : marks_)
            for (const std::string& name : gone)
                if (!m.gone && m.in == RxIn::IngMix && IsHeldBy(m, holder) && SameName(m.feed, name))
                    m.replaced = true;
        // A line unmixed is gone, and what was typed for it.
        for (int32_t identity : chosen)
            if (!FeedOfIdentityAnywhere(identity).record) FeedDeleted(identity);
        if (NamesOf(*record) != before) MarkFeedList(holder, "");
        return true;
    }
    // The boxes since the first `boxes` prompts but for those the mix list on the left asks as the
    // right pane changes (that its shares do not add up, whether to remove a mix without feeds).
    size_t BoxesOfTheWindow(size_t boxes) const {
        // The list's messages, as the feedbank and mix window reads them.
        const auto messages = DictionaryMessages({0, 7});
        const std::set<std::string> listsOwn = {messages(kCopyFeedMsgNotHundred).Msg,
                                                messages(kCopyFeedMsgEmptyMix).Msg};
        size_t count = 0;
        for (size_t k = boxes; k < prompted_.size(); ++k)
            if (!listsOwn.count(prompted_[k])) ++count;
        return count;
    }
    // A box of that prompt came since the first `boxes` prompts.
    bool Said(size_t boxes, const std::string& prompt) const {
        return std::find(prompted_.begin() + static_cast<std::ptrdiff_t>(std::min(boxes, prompted_.size())),
                         prompted_.end(), prompt) != prompted_.end();
    }
    // Those rows of the grid chosen, as clicks choose them, in the window that takes the focus.
    void ChooseRows(ChildWindow& window, Grid& grid, const std::vector<int>& rows) {
        grid.Select(rows.front(), 1);
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            grid.SetIsSelected(r, std::find(rows.begin(), rows.end(), r) != rows.end());
        for (int r : rows) grid.PaintCells(r, grid.FixedCols(), r, grid.Cols() - 1, CellRole::Selected);
        FocusOn(window, grid);
    }

    // ---- Offers after an offer that found no feed, after Mix Ingredients, after a copy

    // A ration feed (often one whose name no other record holds, often renamed first to such a name)
    // given a CP in the feed tables, OK: the offer finds no feed, and the feed's wait ends. Or Mix
    // Ingredients on ration feeds, whose line does not wait. Then a copy of that feed in a new mix
    // (dragged in), or a plain feed of a record of the user's renamed to the mix's name, a CP typed
    // for it in the feed tables on that record, and OK: the offer comes to the ration's feed.
    void OffersAfterNoFeedAMixOrACopy() {
        if (!RationShown()) return;
        if (Chance(3)) return OfferToAMixLine();
        const std::vector<int> plain = PlainFeeds(g::RationBank);
        if (plain.empty()) return Note("  (no plain ration feed)");
        int row = Pick(plain);
        const int32_t identity = g::RationBank.Feeds(row).Identity;
        std::string old = TrimBlanks(g::RationBank.Feeds(row).Name);
        if (Chance(2)) {
            TablesForm* tables = ShowFeedTablesOnTheRation();
            if (!tables) return;
            // The question of the window the tables replaced may have moved the feed.
            row = RowOfIdentity(g::RationBank, identity);
            if (row == 0) return Note("  (the feed went)");
            old = TrimBlanks(g::RationBank.Feeds(row).Name);
            Grid& table = tables->vsgTab[1];
            if (Chance(2)) {
                const std::string name = FreshName("Silage");
                Note("  ration feed " + std::to_string(row) + " renamed " + name + " in the feed tables");
                NoteFeedListsHeld();
                if (TypeInto(table, table.FixedRows() + row - 1, 1, name) &&
                    g::RationBank.Feeds(row).Identity == identity)
                    MarkNameTyped("", winkey::kTables, identity);
            }
            const int cp = ColumnHeaded(table, "CP");
            const std::vector<float> before = ValuesOf(g::RationBank, &FeedValues::CP);
            if (cp == 0 || g::RationBank.Feeds(row).Identity != identity) return Note("  (the feed moved)");
            Note("  the CP of ration feed " + std::to_string(row));
            if (!TypeInto(table, table.FixedRows() + row - 1, cp, FreshNumber(20))) return;
            MarkFeedValue(0, before, &FeedValues::CP, "CP", winkey::kTables, row);
            Press(winkey::kTables, true, [tables] { tables->ButtonClick(0); });
            FollowRenameKept("", old, identity);
            const RxFeedAt at = FeedOfIdentityAnywhere(identity);
            if (at.record != &g::RationBank) return Note("  (the feed went)");
            row = at.feed;
        }
        Note("  ration feed " + std::to_string(row) + " (" + TrimBlanks(g::RationBank.Feeds(row).Name) +
             ") dragged into a new mix");
        const int16_t copy = NewRecordWithFeeds(2, {row});
        if (copy == 0) return;
        CpTypedInTablesOn(copy, 1, true);
    }
    // Mix Ingredients on ration feeds, and a plain feed of a record of the user's renamed to the
    // mix's name in its list; its CP typed in the feed tables, and OK.
    void OfferToAMixLine() {
        const std::string mix = MixRationIngredients();
        if (mix.empty()) return;
        EnsureAUsersRecord();
        const std::vector<int16_t> records = UsersRecords();
        if (records.empty()) return Note("  (no feedbank or mix of the user's)");
        const std::string holder = g::Feedbanks(Pick(records)).Name;
        CopyFeedForm* list = ListOf(holder);
        if (!list) return;
        const int16_t set = list->PassFBIndx();
        FeedBank& record = g::Feedbanks(set);
        // The question on the way to the list may have changed the record.
        const std::vector<int> plain = PlainFeeds(record);
        if (plain.empty()) return Note("  (no plain feed in " + holder + ")");
        const int row = Pick(plain);
        const std::string old = TrimBlanks(record.Feeds(row).Name);
        Note("  " + holder + "'s feed " + std::to_string(row) + " (" + old + ") renamed " + mix);
        const int32_t identity = record.Feeds(row).Identity;
        if (!TypeInto(list->vsgCopyFeed, row, 1, mix) || TrimBlanks(record.Feeds(row).Name) != mix)
            return Note("  (the name stayed)");
        FollowRename(holder, old, mix, identity);
        MarkFeedList(holder, "");
        CpTypedInTablesOn(set, row, true);
    }
    // The feed tables on the record: a CP typed for its feed, and OK (or, now and then, the tables
    // left as the user leaves them).
    void CpTypedInTablesOn(int16_t set, int feed, bool ok) {
        const std::string holder = g::Feedbanks(set).Name;
        TablesForm* tables = FeedTablesShown();
        const int16_t now = IndexOf(holder);
        if (!tables || now == 0) return;
        const std::vector<int> items = FeedSets(*tables, [now](int16_t s) { return s == now; });
        if (items.empty()) return Note("  (the tables do not list " + holder + ")");
        tables->ComboClick(items.front());
        if (tables->ShownFeedBank != now) return Note("  (the feed set did not change)");
        const FeedBank& record = g::Feedbanks(now);
        Grid& table = tables->vsgTab[1];
        const int cp = ColumnHeaded(table, "CP");
        if (cp == 0 || feed > record.NumberFeeds || record.Feeds(feed).IsIngredientMix == kYes)
            return Note("  (no CP to type)");
        Note("  the CP of " + holder + "'s feed " + std::to_string(feed) + " (" +
             TrimBlanks(record.Feeds(feed).Name) + ")");
        const std::vector<float> before = ValuesOf(record, &FeedValues::CP);
        if (!TypeInto(table, table.FixedRows() + feed - 1, cp, FreshNumber(20))) return;
        MarkFeedValue(now, before, &FeedValues::CP, "CP", winkey::kTables, feed);
        if (ok && !Chance(5)) return Press(winkey::kTables, true, [tables] { tables->ButtonClick(0); });
        Leave(
            winkey::kTables, [tables] { tables->ButtonClick(0); }, [tables] { tables->ButtonClick(1); });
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
    // The command the sequence is at, for the report of a failure.
    std::string command_;
    int session_ = 0;
    int sessionsClosed_ = 0, sessionsSeen_ = 0;
    // The feedbanks and mixes of a session that is closing, by name.
    std::set<std::string> closing_;
    std::vector<RxMark> marks_;
    std::map<std::string, std::set<std::string>> prompts_;
    std::map<std::string, RxFile> files_;
    // The feed row's column of each value typed, found once.
    std::map<std::string, int> columns_;
    std::string removing_, removalOffer_;
    // The files a command wrote, by name.
    std::set<std::string> changed_;
    // The user's steps so far in the sequence: each command, menu item, button and key.
    int step_ = 0;
    // A window a move left holding its edits, for another window's change: how to leave it then.
    struct Held {
        std::string window;
        ChildWindow* form = nullptr;
        std::function<void()> ok, cancel;
    };
    std::optional<Held> held_;
    bool holdOpen_ = false;
    // The window whose OK or Cancel is being pressed.
    std::string pressing_;
    // The file a move opens.
    std::string openNext_;
    // The answer to Action > Change Calculation Parameter while it is asked.
    std::string calculationParameter_;
    // The mix window refused to be left: its shares do not add up to 100.
    bool sharesRefused_ = false;
    // The message boxes shown so far, and their prompts.
    int boxes_ = 0;
    std::vector<std::string> prompted_;
    std::vector<int> answers_;
    // The file the last open dialog chose; the session's and a record's files the last save dialogs
    // chose; the record a removal is to tick.
    std::string opened_, sessionSavedAs_, recordSavedAs_, removeNext_;
    // What each file a save wrote holds, by its name, as memory held it then.
    std::map<std::string, RxSaved> saved_;
    // The values typed for feeds, and what each feed held at the last check.
    std::vector<RxTyped> typed_;
    std::map<int32_t, RxFeedState> feedStates_;
    // The feeds that wait, or may wait, for their offer, by identity; the OK whose offers come.
    std::map<int32_t, RxWait> waits_;
    // The waits whose spreads passed over each other: (a, b) when the spread of the waiting feed a
    // passed over the waiting feed b, by identity.
    std::set<std::pair<int32_t, int32_t>> passedOver_;
    std::optional<SpreadWatch> watch_;
    // Where the offers since the last check of the feeds found each feed: its record and name.
    std::map<int32_t, std::set<std::pair<const FeedBank*, std::string>>> offeredFeeds_;
    // Offers to same-named feeds answered Yes so far, and at the last check of the feeds: a step may
    // copy values to other feeds then.
    int spreads_ = 0, spreadsChecked_ = 0;
    // The moves marked so far.
    int groups_ = 0;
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
            {"File > New > Feedbank, with ration feeds", &RandomExitSequences::NewFeedbankWithFeeds, 1},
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
            {"Action > Optimize: a feed's most", &RandomExitSequences::OptimiserLimit, 1},
            {"File > Save of a feedbank or mix", &RandomExitSequences::SaveAFeedbankOrMix, 2},
            {"The ration window, while a window holds an edit", &RandomExitSequences::RationWhileAWindowHolds,
             6},
            {"A feedbank's or mix's list, while a window holds an edit of it",
             &RandomExitSequences::ListWhileAWindowHolds, 4},
            {"The units or basis box switched", &RandomExitSequences::UnitsOrBasis, 3},
            {"Action > Change Calculation Parameter", &RandomExitSequences::CalculationParameter, 2},
            {"A price kept, then a same-named feed edited", &RandomExitSequences::SameNamedFeeds, 3},
            {"View > Feed Tables: Delete, Cut or Paste", &RandomExitSequences::TablesRows, 4},
            {"A value left in its editor, then a press, a command or a switch",
             &RandomExitSequences::OpenEditorThenElsewhere, 8},
            {"A mix exported twice, renamed between", &RandomExitSequences::MixExportedTwice, 2},
            {"A cut in one window pasted in another", &RandomExitSequences::CutInOneWindowPastedInAnother, 3},
            {"Sorts in the feed tables and the ration window", &RandomExitSequences::SortsInBothWindows, 2},
            {"Two same-named feeds' CP in one visit of the feed tables",
             &RandomExitSequences::SameNamedFeedsInOneVisit, 2},
            {"A Cancel with a value left open in its window's editor",
             &RandomExitSequences::CancelWithAnEditorOpen, 5},
            {"The feed tables' Delete, the ration window's edits, then the tables' put-back",
             &RandomExitSequences::TablesDeleteThenRationEdits, 3},
            {"A line renamed to a name another line of its list bears, or a mix's line to a fresh name",
             &RandomExitSequences::RenamesOfLines, 3},
            {"File > Save, then the file read back", &RandomExitSequences::SaveAndReopen, 3},
            {"A line of an ingredient mix cut or copied into another list",
             &RandomExitSequences::PasteAMixLine, 3},
            {"Action > Make Mixes with a line of an ingredient mix",
             &RandomExitSequences::MakeMixesWithAMixLine, 2},
            {"A feed moved while a window holds a CP typed for it",
             &RandomExitSequences::MoveAfterAValueTyped, 3},
            {"A command on the lines chosen after a question that puts back a sort, a Delete or a paste",
             &RandomExitSequences::CommandAfterAPutBack, 3},
            {"Offers after an offer that found no feed, after Mix Ingredients, after a copy",
             &RandomExitSequences::OffersAfterNoFeedAMixOrACopy, 3},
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
        command_ = "the start";
        session_ = sessionsClosed_ = sessionsSeen_ = 0;
        closing_.clear();
        marks_.clear();
        prompts_.clear();
        files_.clear();
        removing_.clear();
        changed_.clear();
        step_ = 0;
        held_.reset();
        holdOpen_ = false;
        pressing_.clear();
        openNext_.clear();
        sharesRefused_ = false;
        typed_.clear();
        prompted_.clear();
        answers_.clear();
        opened_.clear();
        sessionSavedAs_.clear();
        recordSavedAs_.clear();
        removeNext_.clear();
        saved_.clear();
        waits_.clear();
        passedOver_.clear();
        watch_.reset();
        offeredFeeds_.clear();
        feedStates_ = FeedStatesByIdentity();
        spreadsChecked_ = 0;
        spreads_ = 0;
        engine_.seed(seed);
        removalOffer_ = DictionaryMessages({SelectForm::kRemoveForm})(0).Msg;
        const std::vector<Command>& commands = Commands();
        int total = 0;
        for (const Command& c : commands) total += c.weight;
        ReadFiles();
        changed_.clear();
        const int steps = 4 + Below(14);
        for (int step = 0; step < steps && !failed_; ++step) {
            // A mix the window would not leave for its shares is put right now and then, as a user
            // would once the box has said so.
            if (sharesRefused_ && Chance(2)) {
                Note("The mix's shares");
                command_ = "The mix's shares";
                ++step_;
                MixSharesToHundred();
                AfterCommand();
            }
            int pick = Below(total);
            size_t i = 0;
            while (pick >= commands[i].weight) pick -= commands[i++].weight;
            Note(commands[i].name);
            command_ = commands[i].name;
            ++step_;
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
            if (sharesRefused_) {
                Note("The mix's shares");
                ++step_;
                MixSharesToHundred();
                AfterCommand();
            }
            Note(final_ ? "File > Exit, to go through" : "File > Exit");
            command_ = "File > Exit";
            ++step_;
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
// show their steps. KESTROVA_RANDOM_EXIT_SEEDS=n runs sequence n alone, =n-m those from n to m;
// KESTROVA_RANDOM_EXIT_TRACE=1 shows the steps of every sequence.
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
        if (std::getenv("KESTROVA_RANDOM_EXIT_TRACE"))
            std::cerr << "seed " << seed << (failed_ ? ", failed" : ", passed") << ":\n" << trace_;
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
