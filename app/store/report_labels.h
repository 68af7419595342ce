// The label rows of a report, read by report key at every build.
#pragma once

#include <string>
#include <vector>

// The rptLabel texts of the tblRptLabels rows whose rptkey is the key, in ID order. The query runs
// on a recordset of its own over the dictionary, so neither the shared dictionary recordset nor a
// query nested inside a build can change the rows a report is reading. Handles no errors: a query
// that cannot run, or a Null label, is a run-time error for the caller.
std::vector<std::string> ReadReportLabels(const std::string& rptkey);
