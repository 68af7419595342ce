/*
 * Pins the memory layout of the calculation's records, which are addressed both as C++ members and
 * as numbered four-byte elements. Hand-written indices are checked against the compiler's offsets
 * and against the field tables, so a member moved in only one of them fails. The remaining tests
 * cover record sizes, members reachable under two names, and reading an element through its table
 * entry.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "vktcalc.h"
#include "vktcalc_fields.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

// Takes the table by reference so its length N is deduced; the result is the first match, or -1
// when the name is absent.
template <std::size_t N>
int IndexOf(const VKTField (&fields)[N], const char* name) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::strcmp(fields[i].Name, name) == 0) return int(i);
    return -1;
}

// The index is written by hand, while the offset comes from the compiler, so the two can disagree.
struct NamedOffset {
    const char* record;
    const char* name;
    int index;
    std::size_t offset;
};

TEST(RecordLayout, NamedElementsSitWhereTheProgramLooksForThem) {
    const NamedOffset cases[] = {
        {"DietResult", "SumOfDuodnlTotalAA", 297, offsetof(DietResult, SumOfDuodnlTotalAA)},
        {"DietResult", "AAIndx", 329, offsetof(DietResult, AAIndx)},
        {"DietResult", "AAMilkIndx", 330, offsetof(DietResult, AAMilkIndx)},
        {"DietResult", "SumOfdC18_3", 64, offsetof(DietResult, SumOfdC18_3)},
        {"DietResult", "SumofDigMethionine", 145, offsetof(DietResult, SumofDigMethionine)},
        {"DietResult", "RationSumOfIAbs", 220, offsetof(DietResult, RationSumOfIAbs)},
        {"FeedValues", "RelationType", 122, offsetof(FeedValues, RelationType)},
        {"FeedValues", "Selected", 123, offsetof(FeedValues, Selected)},
        {"FeedValues", "LipOther", 133, offsetof(FeedValues, LipOther)},
        {"FeedValues", "IAvail", 93, offsetof(FeedValues, IAvail)},
        {"FeedResult", "TissueTryptophan", 158, offsetof(FeedResult, TissueTryptophan)},
        {"FeedResult", "FeTotal", 192, offsetof(FeedResult, FeTotal)},
        {"FeedResult", "NElConc", 205, offsetof(FeedResult, NElConc)},
        {"Environment", "StormExposure", 7, offsetof(Environment, StormExposure)},
        {"Animal", "AverageDailyGain", 20, offsetof(Animal, AverageDailyGain)},
        {"UserParameters", "CalcParameter", 119, offsetof(UserParameters, CalcParameter)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record) + "." + c.name);
        // Each element takes four bytes whatever its type: SumOfDuodnlTotalAA at index 297 must
        // start at byte 1188.
        EXPECT_EQ(c.offset, std::size_t(4 * c.index));
        // Stays -1 if no branch below knows the record or its table lacks the name; no case
        // expects -1, so both fail.
        int index = -1;
        const std::string record = c.record;
        if (record == "DietResult") index = IndexOf(DietResultFields, c.name);
        if (record == "FeedValues") index = IndexOf(FeedValuesFields, c.name);
        if (record == "FeedResult") index = IndexOf(FeedResultFields, c.name);
        if (record == "Environment") index = IndexOf(EnvironmentFields, c.name);
        if (record == "Animal") index = IndexOf(AnimalFields, c.name);
        if (record == "UserParameters") index = IndexOf(UserParametersFields, c.name);
        EXPECT_EQ(index, c.index);
    }
}

// The sizes leave no padding after the last element: LipOther is element 133 of FeedValues, so 134
// x 4 = 536 bytes.
TEST(RecordLayout, ArraysOfRecordsUseTheRecordStride) {
    EXPECT_EQ(sizeof(FeedValues), 536u);
    EXPECT_EQ(sizeof(FeedResult), 824u);
    EXPECT_EQ(sizeof(DietResult), 1324u);
    FeedValues feeds[3]{};
    EXPECT_EQ(reinterpret_cast<char*>(&feeds[2]) - reinterpret_cast<char*>(&feeds[0]), 2 * 536);
}

// Writes through the group array and reads through the named member, so a shift of one place in
// either shows up.
TEST(RecordLayout, GroupArraysAndNamedElementsShareStorage) {
    FeedValues f{};
    f.FA[7] = 55.0f;
    f.MinAvail[13] = 0.85f;
    f.AA[0] = 2.5f;
    EXPECT_EQ(f.C18_2, 55.0f);
    EXPECT_EQ(f.IAvail, 0.85f);
    EXPECT_EQ(f.Met, 2.5f);
    DietResult d{};
    d.SumOfDFA[8] = 3.0f;
    EXPECT_EQ(d.SumOfdC18_3, 3.0f);
}

TEST(RecordLayout, FieldValueReadsEachElementByItsType) {
    Environment e{};
    e.StormExposure.Value = -1;
    e.StormExposure.Unused = 0x5a5a;  // undefined bytes must not leak into the value
    e.HairCoat = 3;
    e.MudDepth = 12.5f;
    EXPECT_EQ(VKTFieldValue(e, EnvironmentFields, 7), -1.0);
    EXPECT_EQ(VKTFieldValue(e, EnvironmentFields, 10), 3.0);
    EXPECT_EQ(VKTFieldValue(e, EnvironmentFields, 8), 12.5);
}

}  // namespace
