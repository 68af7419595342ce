// The parts around the main window as a test sets them: each one it sets answers in their place, the
// rest are those of a program without its dispatcher.
#pragma once

#include <functional>
#include <string>

#include "shell/main_form.h"

namespace shelltest {

struct MainPartsStandIn : MainPartsWithoutDispatcher {
    std::function<int()> LoadedWindows;
    std::function<void()> EndEdit;
    std::function<SaveAnswer()> AskSession;
    std::function<SaveAnswer(int16_t index)> SaveBankAs;
    std::function<void()> UnloadChildren;

    int LoadedWindowCount() override {
        return LoadedWindows ? LoadedWindows() : MainPartsWithoutDispatcher::LoadedWindowCount();
    }
    bool EndActiveGridEdit() override {
        if (EndEdit) EndEdit();
        return true;
    }
    SaveAnswer SettleSession() override {
        return AskSession ? AskSession() : MainPartsWithoutDispatcher::SettleSession();
    }
    SaveAnswer SaveFeedbankOrMixAs(int16_t index) override {
        return SaveBankAs ? SaveBankAs(index) : MainPartsWithoutDispatcher::SaveFeedbankOrMixAs(index);
    }
    void UnloadChildForms() override {
        if (UnloadChildren)
            UnloadChildren();
        else
            MainPartsWithoutDispatcher::UnloadChildForms();
    }
};

}  // namespace shelltest
