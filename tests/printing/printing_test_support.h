// Set-up of the print tests that need no database: fresh globals, a known session, farm, animal,
// unit labels and catalogue, and a job whose labels are their own numbers ("L0" to "L13").
#pragma once

#include <string>
#include <vector>

#include "platform/grid.h"
#include "printing/print_job.h"
#include "records/globals.h"
#include "store_test_support.h"

namespace printtest {

// Splits at line feeds and never returns an empty vector: "" gives one empty line, and "a\n" gives
// "a" and "". A carriage return stays in its line.
inline std::vector<std::string> Lines(const std::string& part) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t lf = part.find('\n'); lf != std::string::npos; lf = part.find('\n', start)) {
        lines.push_back(part.substr(start, lf - start));
        start = lf + 1;
    }
    lines.push_back(part.substr(start));
    return lines;
}

class PrintTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        // Runs first, so that the values below are set on the fresh globals and not wiped by them.
        StoreTest::SetUp();
        Grid::SetDefaultMetrics(std::make_shared<EstimatedGridMetrics>());
        // The job is a member, built before SetUp runs and so before the default above is set; its
        // document and grids are therefore given their metrics directly.
        job.Document.SetMetrics(std::make_shared<EstimatedGridMetrics>());
        for (Grid& grid : job.Grids) grid.SetMetrics(std::make_shared<EstimatedGridMetrics>());
        // Fourteen labels, pushed in order onto the new job, so index and number agree:
        // PreviewLabels[13] is "L13".
        for (int i = 0; i <= 13; ++i) job.PreviewLabels.push_back("L" + std::to_string(i));

        g::CurrentSession.SessionFolder = "/farms/hill";
        g::CurrentSession.Name = "spring.vkt";
        g::CurrentSession.Metric = 6;
        g::FarmInfo.FarmName = "Hill Farm";
        g::FarmInfo.RationName = "Early lactation";
        g::FarmInfo.Contact = "A. Adviser";
        g::FarmInfo.OrgName = "Valley Feeds";
        g::Animal.CurrentWeight = 650;
        g::Animal.DaysInMilk = 120;
        g::Animal.FleshCondition = 550;
        g::Animal.MilkProduction = 40;
        g::Animal.AverageDailyGain = 800;
        g::Animal.Butterfat = 3.6f;
        g::Animal.LactationNumber = 2;
        g::Animal.TrueProteinSwitch.Value = -1;
        g::Animal.TrueProtein = 3.1f;
        g::Animal.CrudeProtein = 3.3f;
        g::DietResult.SumOfDryMatter = 24500;
        g::MetricUnitLabels(9) = "kg";
        g::ImperialUnitLabels(9) = "lb";
        g::MetricUnitLabels(10) = "g/d";
        g::ImperialUnitLabels(10) = "lb/d";
        // Labels 9 and 10 get a text in both unit systems, 13 and 24 only a metric one here.
        g::MetricUnitLabels(13) = "g/100g";
        g::MetricUnitLabels(24) = "%";
        // Replaces the whole catalogue; only entry 12, its upper bound, is filled in.
        g::ReportDefs = BoundedArray<ReportDef>(12);
        g::ReportDefs(12).key = "batchmix";
        g::ReportDefs(12).show = 0;
    }

    // GoogleTest builds a new fixture for each test, so no job carries over to the next.
    PrintJob job;
};

}  // namespace printtest
