// The preview window's widget on the program as main.cpp starts it, with the tables tests' session:
// a lactating cow on a ten-feed ration, calculated, and its results shown.
#pragma once

#include <QApplication>
#include <string>
#include <vector>

#include "printing/preview_form.h"
#include "printing/qt/preview_window.h"
#include "records/keys.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "tables_view_support.h"
#include "window_makers.h"

namespace previewview {

class PreviewOnScreen : public tablesview::ResultsOnScreen {
protected:
    void SetUp() override {
        ResultsOnScreen::SetUp();
        InstallSectionBuilders();
    }
    static PreviewWindow& Preview() { return g::Forms.Load<PreviewWindow>(winkey::kPreview); }
    static PreviewForm* PreviewFormLoaded() { return dynamic_cast<PreviewForm*>(g::Forms.Find(winkey::kPreview)); }
    // The widget of the preview loaded now.
    PreviewWindowView* PreviewView() const {
        for (PreviewWindowView* view : main->findChildren<PreviewWindowView*>())
            if (view->FormAlive()) return view;
        return nullptr;
    }
    // The words of a job: the ration, the first `reports` reports of the catalogue in their first
    // view, three feed screens of the second feed and the three optimiser tables.
    static std::vector<std::string> JobWords(int reports) {
        std::vector<std::string> words = {"StaRat", "Rat\tRation " + g::CurrentSession.Name};
        for (int r = 1; r <= reports && r <= g::ReportDefs.UBound(); ++r) {
            words.push_back("NewRpt" + std::to_string(r));
            words.push_back("Rpt" + std::to_string(r) + "\t0");
        }
        for (const char* screen : {"carb", "protein", "minvit"}) {
            words.push_back("NewFed");
            words.push_back(std::string("Fed") + screen + "\t2");
        }
        for (const char* table : {"nutrients", "minvit", "ingredients"}) {
            words.push_back("NewOpt");
            words.push_back(std::string("Opt\tOptimizer - ") + table + "\t" + table);
        }
        words.push_back("End");
        return words;
    }
    static void Send(const std::vector<std::string>& words) {
        for (const std::string& word : words) Preview().SetPassOptionCommand(word);
        QApplication::processEvents();
    }
};

}  // namespace previewview
