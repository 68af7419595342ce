#include "model/result_tables.h"

#include <string_view>

#include "model/globals.h"
#include "model/model_runs.h"
#include "store/databases.h"
#include "store/record_columns.h"
#include "vktcalc_fields.h"

namespace {

constexpr int kLastSumElement = 228;
constexpr int kPregnancyWeightElement = 247;
static_assert(std::string_view(DietResultFields[kLastSumElement].Name) == "VitTotalIU");
static_assert(std::string_view(DietResultFields[kLastSumElement + 1].Name) == "EQSW");
static_assert(std::string_view(DietResultFields[kPregnancyWeightElement].Name) == "PregnancyWeight");

void SaveDietElements(const char* query, int first, int last) {
    if (!HeldResultsAreRation()) return;
    records::Closing([&] {
        SqlText = query;
        OpenSharedRecordset("data", SqlText);
        records::EditFirstOrAddRow();
        rsData->Fields("CalcID") = CurrentSession.CalcID;
        for (int i = first; i <= last; ++i)
            if (i != kPregnancyWeightElement)
                rsData->Fields(DietResultFields[i].Name) = records::ElementValue(g::DietResult, DietResultFields, i);
        rsData->Update();
    });
}

}  // namespace

void SaveFeedResults() {
    if (!HeldResultsAreRation()) return;
    records::Closing([] {
        SqlText = "Select * from tblCalcFeed";
        OpenSharedRecordset("data", SqlText);
        records::EditFirstOrAddRow();
        const int n = RationBank.NumberFeeds;
        for (int i = 1; i <= n; ++i) {
            rsData->Fields("CalcID") = CurrentSession.CalcID;
            const FeedResult& result = FeedResults(i);
            for (int k = 0; k < int(std::size(FeedResultFields)); ++k)
                rsData->Fields(FeedResultFields[k].Name) = records::ElementValue(result, FeedResultFields, k);
            rsData->Update();
            if (i < n) records::NextRowForWriting();
        }
    });
}

void SaveDietSums() {
    SaveDietElements("Select * from tblCalcSum", 0, kLastSumElement);
}

void SaveRequirements() {
    SaveDietElements("Select * from tblCalcRequirements", kLastSumElement + 1,
                     int(std::size(DietResultFields)) - 1);
}
