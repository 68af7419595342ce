// Set-up of the animal window's tests: a new session over a working database rebuilt from the
// built dictionary, the model library in the program folder, a lactating-cow ration, a dispatcher
// that records the keys it is sent, and the window driven through its grids as the user drives it.
#pragma once

#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "input_window_support.h"
#include "inputs/animal_form.h"
#include "model/model_runs.h"
#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "shell/window_registry.h"
#include "store_test_support.h"

namespace animaltest {

class AnimalWindowTest : public inputtest::InputWindowTest {
protected:
    void SetUp() override {
        InputWindowTest::SetUp();
        StartSession(kNo, dispatcher);
        g::Animal = fixtures::LactatingCow();
        g::RationBank = inputtest::Ration(fixtures::LactatingRation());
    }

    static constexpr int16_t kMetric = 6;
    static constexpr int16_t kImperial = 7;

    // A new window on the record as it stands now.
    AnimalForm& Open() {
        if (ChildWindow* loaded = g::Forms.Find(AnimalForm::kKey)) g::Forms.Unload(*loaded);
        form = &dynamic_cast<AnimalForm&>(ShowAnimalWindow());
        return *form;
    }
    Grid& G(int index) { return form->vsgAnimal[std::size_t(index)]; }
    const std::string& Text(int index, int row, int col) { return G(index).TextMatrix(row, col); }

    // Types the text into the cell as the user does and presses Enter: true when it was taken.
    bool Type(int index, int row, int col, const std::string& text) {
        Grid& grid = G(index);
        if (!grid.EditCell(row, col)) return false;
        grid.UserEditText(text);
        return grid.CommitEdit();
    }
    // Picks a type from the type cell's list.
    void Choose(const std::string& typeText) { EXPECT_TRUE(Type(kTypeGrid, 1, 0, typeText)) << typeText; }
    // Clicks a check box.
    void Tick(int index, int row, int col) { EXPECT_TRUE(G(index).ToggleCheck(row, col)); }

    // Scripts the answers of the boxes the test expects, and reads what was shown.
    void Answer(int answer) { ui.AnswerMsgBox(answer); }
    std::vector<std::string> TakeTitles() {
        std::vector<std::string> titles;
        for (const auto& asked : ui.Log) titles.push_back(asked.Title);
        ui.Log.clear();
        return titles;
    }

    // The keys the window sent to the dispatcher.
    std::vector<std::string> Sent() const {
        std::vector<std::string> keys;
        for (const auto& sent : dispatcher.Log) keys.push_back(sent.Key);
        return keys;
    }

    // Rows of tblAnimal in the working database.
    int StoredAnimals() {
        return std::stoi(storetest::Scalar(g::DataFolder + "VKTData.mdb", "SELECT count(*) FROM tblAnimal"));
    }

    RecordingDispatcher dispatcher;
    AnimalForm* form = nullptr;
};

}  // namespace animaltest
