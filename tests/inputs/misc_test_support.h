// Set-up of the farm, environment and management window's tests: a working database over the
// built dictionary, a new session from the template (a lactating cow, mild weather, housed), the
// unit labels, a ration of common feeds for the model, and a stand-in for the dispatcher that
// closes the window on "reports" as the real one does.
#pragma once

#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "input_window_support.h"
#include "inputs/misc_form.h"
#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "shell/window_registry.h"
#include "store/session_lifecycle.h"
#include "store_test_support.h"

namespace misctest {

// Records what it is sent; "reports" unloads the right-hand window first, so the window's own
// closing runs as it does under the program's dispatcher.
class ClosingDispatcher : public CommandDispatcher {
public:
    void DoCommand(const std::string& key, int16_t index) override {
        Sent.push_back(key + " " + std::to_string(index));
        if (key != "reports") return;
        g::Forms.UnloadKey(MiscForm::kKey);
    }
    std::vector<std::string> Sent;
};

// The ration the model runs on: forages, grain, protein and minerals for a cow in milk.
inline void FillRation() {
    const std::vector<FeedValues> feeds = {fixtures::CornSilage(26), fixtures::AlfalfaHaylage(11),
                                           fixtures::GroundCorn(6.5), fixtures::SoybeanMeal(2.5),
                                           fixtures::MineralPremix(0.35)};
    inputtest::PutFeeds(g::RationBank, feeds);
}

class MiscWindowTest : public inputtest::InputWindowTest {
protected:
    void SetUp() override {
        InputWindowTest::SetUp();
        StartSession(kYes, dispatcher);
    }
    void TearDown() override {
        SetCommandDispatcher(nullptr);
        InputWindowTest::TearDown();
    }

    // The window with the view, as the dispatcher opens it.
    MiscForm& Open(const std::string& view) { return dynamic_cast<MiscForm&>(ShowMiscWindow(view)); }
    MiscForm* Loaded() { return dynamic_cast<MiscForm*>(g::Forms.Find(MiscForm::kKey)); }

    // Types the text into the value cell of the row and ends the edit as Enter does: true when the
    // edit was accepted.
    static bool Type(MiscForm& form, int row, const std::string& text) {
        Grid& grid = form.vsgMisc;
        if (!grid.IsEditing() || grid.EditRow() != row) grid.EditCell(row, 1);
        if (!grid.IsEditing()) return false;
        grid.UserEditText(text);
        return grid.CommitEdit();
    }
    static const std::string& Shown(MiscForm& form, int row) { return form.vsgMisc.TextMatrix(row, 1); }

    // The session's records stored in the working database.
    void StoreSession() {
        SaveSessionToDatabase();
        g::CurrentSession.SessionIsNew = kNo;
    }
    std::string Row(const std::string& table, int32_t id, const std::string& columns) {
        return storetest::Scalar(g::DataFolder + "VKTData.mdb", "SELECT " + columns + " FROM " + table +
                                                                    " WHERE ID = " + std::to_string(id));
    }

    ClosingDispatcher dispatcher;
};

}  // namespace misctest
