#include "model/result_tables.h"

#include <string_view>

#include "model/globals.h"
#include "model/model_runs.h"
#include "store/databases.h"
#include "vktcalc_fields.h"

namespace {

constexpr int kLastSumElement = 228;
constexpr int kPregnancyWeightElement = 247;
static_assert(std::string_view(DietResultFields[kLastSumElement].Name) == "VitTotalIU");
static_assert(std::string_view(DietResultFields[kLastSumElement + 1].Name) == "EQSW");
static_assert(std::string_view(DietResultFields[kPregnancyWeightElement].Name) == "PregnancyWeight");

store::Value ElementValue(const DietResult& diet, int i) {
    if (DietResultFields[i].Type == VKTFieldType::Integer)
        return int(VKTFieldValue(diet, DietResultFields, i));
    return float(VKTFieldValue(diet, DietResultFields, i));
}

// Closes the shared recordset also when a writer ends with an error, dropping the row it had begun.
struct DataRecordset {
    explicit DataRecordset(const char* query) {
        SqlText = query;
        OpenSharedRecordset("data", SqlText);
    }
    ~DataRecordset() { CloseSharedRecordset("data"); }
};

void StartFirstRow() {
    if (rsData->Eof()) {
        rsData->AddNew();
    } else {
        rsData->MoveFirst();
        rsData->Edit();
    }
}

void SaveDietElements(const char* query, int first, int last) {
    if (!HeldResultsAreRation()) return;
    DataRecordset open(query);
    StartFirstRow();
    rsData->Fields("CalcID") = CurrentSession.CalcID;
    for (int i = first; i <= last; ++i)
        if (i != kPregnancyWeightElement)
            rsData->Fields(DietResultFields[i].Name) = ElementValue(g::DietResult, i);
    rsData->Update();
}

}  // namespace

void SaveFeedResults() {
    if (!HeldResultsAreRation()) return;
    DataRecordset open("Select * from tblCalcFeed");
    StartFirstRow();
    const int n = RationBank.NumberFeeds;
    for (int i = 1; i <= n; ++i) {
        rsData->Fields("CalcID") = CurrentSession.CalcID;
        const FeedResult& result = FeedResults(i);
        for (int k = 0; k < int(std::size(FeedResultFields)); ++k)
            rsData->Fields(FeedResultFields[k].Name) = float(VKTFieldValue(result, FeedResultFields, k));
        rsData->Update();
        if (i < n) {
            if (rsData->Eof()) {
                rsData->AddNew();
            } else {
                rsData->MoveNext();
                if (rsData->Eof())
                    rsData->AddNew();
                else
                    rsData->Edit();
            }
        }
    }
}

void SaveDietSums() {
    SaveDietElements("Select * from tblCalcSum", 0, kLastSumElement);
}

void SaveRequirements() {
    SaveDietElements("Select * from tblCalcRequirements", kLastSumElement + 1,
                     int(std::size(DietResultFields)) - 1);
}
