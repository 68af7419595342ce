// Set-up of the mixing and unmixing tests: the clipboard tests' session (a working database over the
// built dictionary, the real model, stand-in ration and feedbank windows with their grids), a
// ration of given lines, ingredient mixes made by hand, and what the working database holds.
#pragma once

#include <string>
#include <vector>

#include "clipboard_test_support.h"
#include "dialogs/ingredient_mixing.h"
#include "shell/main_menus.h"

namespace mixingtest {

using namespace cliptest;
using Names_ = std::vector<std::string>;

// The window's message for a new mix's name it cannot take: blanks only, or what no file keeps.
inline const std::string kMixNameRefused =
    "An ingredient mix needs a name of more than blanks, typed on one line, without tabs or signs a saved "
    "session cannot keep, such as emoji or direction marks: type another name.";

// A ration line: its name, amount (kg as fed), optimiser limits and share.
struct Line {
    std::string name;
    float kg = 0;
    float minAmt = 1;
    float maxAmt = 30;
    float percent = 0;
};

// The results view in the right pane, as far as the dialog hands the pane to it; with a log, each
// view it is given is written there as "tables <view>".
struct ResultsWindow : TablesWindow {
    explicit ResultsWindow(Log* log = nullptr) : log_(log) {}
    void SetPassViewKey(const std::string& view) override {
        view_ = view;
        if (log_) log_->push_back("tables " + view);
    }
    std::string PassViewKey() const override { return view_; }
    void SetPassTabKey(const std::string&) override {}
    std::string PassTabKey() const override { return ""; }
    int16_t PassTabIndx() const override { return 1; }
    void Load() override { g::frmMain.ChildOnRight = "tab"; }
    void Unload() override { g::frmMain.ChildOnRight = ""; }

private:
    Log* log_;
    std::string view_;
};

class MixingTest : public ClipboardTest {
protected:
    // A new session whose ration holds the lines, stored and calculated, with no ingredient mix, the
    // unmix command off and the ration window showing it.
    void StartRation(const std::vector<Line>& lines) {
        Names_ names;
        for (const Line& l : lines) names.push_back(l.name);
        StartSession(names);
        g::IngMixBanks.Clear();
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
            const Line& l = lines[size_t(i - 1)];
            g::RationBank.Values(i).WeightFed = l.kg;
            g::RationBank.Values(i).MinAmt = l.minAmt;
            g::RationBank.Values(i).MaxAmt = l.maxAmt;
            g::RationBank.Feeds(i).Percent = l.percent;
        }
        SaveFeedBank(g::RationBank);
        ReCalcRation();
        Ration().Fill();
        g::frmMain.Menus.Item("mnuActionMix", 1).Enabled = false;
        g::CurrentSession.SessionChanged = kNo;
        windows.clear();
    }

    // An ingredient mix of the owner with the named ingredients at those shares (fractions), stored;
    // answers its position in IngMixBanks.
    int AddIngredientMix(const std::string& name, int32_t owner, const Names_& feeds,
                         const std::vector<float>& shares) {
        FeedBank mix = Feeds("IM", name, feeds);
        mix.ParentID = owner;
        for (int i = 1; i <= mix.NumberFeeds; ++i) {
            mix.Feeds(i).Percent = shares[size_t(i - 1)];
            mix.Values(i).WeightFed = 0;
        }
        mix.FBIndex = int16_t(g::IngMixBanks.UBound() + 1);
        const int m = g::IngMixBanks.Add(mix);
        SaveFeedBank(g::IngMixBanks(m));
        return m;
    }

    // The record as the working database holds it.
    FeedBank StoredCopy(const FeedBank& record) {
        FeedBank stored = record;
        LoadFeedBank(stored);
        return stored;
    }
    int StoredIngredientMixes() { return Scalar("SELECT count(*) FROM tblFeedsParent WHERE FBType = 'IM'"); }

    bool UnmixEnabled() {
        return g::frmMain.Menus.Item("mnuActionMix", 1).Enabled && g::frmMain.Menus.Button("unmix")->Enabled;
    }
};

inline std::vector<float> Amounts(const FeedBank& b) {
    std::vector<float> kg;
    for (int i = 1; i <= b.NumberFeeds; ++i) kg.push_back(b.Values(i).WeightFed);
    return kg;
}

inline std::vector<int32_t> Positions(int n) {
    std::vector<int32_t> p;
    for (int i = 1; i <= n; ++i) p.push_back(i);
    return p;
}

}  // namespace mixingtest
