#include "model/result_tables.h"

#include <string_view>

#include "model/model_runs.h"
#include "model/records/globals.h"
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
    records::Saving([&] {
        g::SqlText = query;
        OpenSharedRecordset("data", g::SqlText);
        records::EditFirstOrAddRow();
        g::rsData->Fields("CalcID") = g::CurrentSession.CalcID;
        for (int i = first; i <= last; ++i)
            if (i != kPregnancyWeightElement)
                g::rsData->Fields(DietResultFields[i].Name) =
                    records::ElementValue(g::DietResult, DietResultFields, i);
        g::rsData->Update();
    });
}

}  // namespace

void SaveFeedResults() {
    if (!HeldResultsAreRation()) return;
    records::Saving([] {
        g::SqlText = "Select * from tblCalcFeed";
        OpenSharedRecordset("data", g::SqlText);
        records::EditFirstOrAddRow();
        const int n = g::RationBank.NumberFeeds;
        for (int i = 1; i <= n; ++i) {
            g::rsData->Fields("CalcID") = g::CurrentSession.CalcID;
            const FeedResult& result = g::FeedResults(i);
            for (int k = 0; k < int(std::size(FeedResultFields)); ++k)
                g::rsData->Fields(FeedResultFields[k].Name) =
                    records::ElementValue(result, FeedResultFields, k);
            g::rsData->Update();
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
