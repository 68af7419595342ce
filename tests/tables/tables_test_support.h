// Set-up of the tables window's tests: a new session over the built dictionary with the program's
// model library, the lactating cow's ration of library feeds calculated, the catalogue and unit
// labels read, and the window registry holding the real ration form, the tables form and the
// rounding dialog, so that broadcasts reach them as in the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "inputs/ration_form.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "ration_test_support.h"
#include "records/globals.h"
#include "reports/report_framework.h"
#include "reports/report_state.h"
#include "shell/main_form.h"
#include "shell/shell_document_windows.h"
#include "shell/window_registry.h"
#include "store/dictionary.h"
#include "tables/options_form.h"
#include "tables/tables_form.h"

namespace tablestest {

class TablesTest : public inputtest::InputWindowTest {
protected:
    void SetUp() override {
        InputWindowTest::SetUp();
        InstallShellWindows();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"options", [] { return std::make_unique<OptionsForm>(); }}});
        LoadUnitLabels();
        LoadReportDefs();
        LoadFBDataTypes();
        NewSession();
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        g::CurrentSession.MJoule = kYes;
        InitSessionRation();
        rationtest::UseRation(rationtest::LactatingCowRation());
    }

    // The results view opened as the dispatcher opens it: tab, then view, then shown.
    TablesForm& OpenResults(const std::string& tab = "znrpt") {
        auto& tables = g::Forms.Load<TablesForm>(TablesForm::kKey);
        tables.SetPassTabKey(tab);
        tables.SetPassViewKey("reports");
        g::Forms.Show(tables);
        return tables;
    }

    // The position in the feed tables' feed-set box of that set (0 the ration, k Feedbanks(k)).
    static int ItemOf(const TablesForm& tables, int16_t feedSet) {
        for (size_t i = 0; i < tables.ComboFeedSets.size(); ++i)
            if (tables.ComboFeedSets[i] == feedSet) return static_cast<int>(i);
        ADD_FAILURE() << "no item for " << feedSet;
        return 0;
    }

    static int16_t Index(const std::string& key) {
        for (int i = 1; i <= g::ReportDefs.UBound(); ++i)
            if (g::ReportDefs(i).key == key) return static_cast<int16_t>(i);
        ADD_FAILURE() << "no report " << key;
        return 0;
    }

    // The report built afresh from the results held now, as tab text.
    static std::string FreshBuild(int16_t index) {
        Grid table, head;
        ShowReportInTab(index, table, head);
        g::RptGrid = g::RptHeadGrid = nullptr;
        return table.TabText(true);
    }
};

}  // namespace tablestest
