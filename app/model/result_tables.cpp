#include "model/result_tables.h"

#include <cmath>
#include <string_view>

#include "model/model_runs.h"
#include "records/globals.h"
#include "store/databases.h"
#include "store/record_columns.h"
#include "vktcalc_fields.h"

namespace {

constexpr int kLastSumElement = 228;
constexpr int kPregnancyWeightElement = 247;
static_assert(std::string_view(DietResultFields[kLastSumElement].Name) == "VitTotalIU");
static_assert(std::string_view(DietResultFields[kLastSumElement + 1].Name) == "EQSW");
static_assert(std::string_view(DietResultFields[kPregnancyWeightElement].Name) == "PregnancyWeight");

// A result as its column keeps it; one out of reach (the run has said so) is no number, kept as Null.
// The fields by pointer: the compiler folds the two records' copies into one, and with the list's
// length in the type it then takes the shorter list for the longer and warns.
template <typename Record>
store::Value ResultValue(const Record& record, const VKTField* fields, int i) {
    if (fields[i].Type == VKTFieldType::Float && !std::isfinite(VKTSlot<float>(record, i))) return store::Value();
    return records::ElementValue(record, fields, i);
}

void SaveDietElements(const char* query, int first, int last) {
    if (!HeldResultsAreRation()) return;
    records::Saving([&] {
        g::SqlText = query;
        OpenSharedRecordset("data", g::SqlText);
        records::EditFirstOrAddRow();
        g::rsData->Fields("CalcID") = g::CurrentSession.CalcID;
        for (int i = first; i <= last; ++i)
            if (i != kPregnancyWeightElement)
                g::rsData->Fields(DietResultFields[i].Name) = ResultValue(g::DietResult, DietResultFields, i);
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
                g::rsData->Fields(FeedResultFields[k].Name) = ResultValue(result, FeedResultFields, k);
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
