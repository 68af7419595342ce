/*
 * Gathers a report's label texts by walking a recordset of its own to the end; a key without rows
 * gives an empty list.
 */
#include "store/report_labels.h"

#include "store/databases.h"

std::vector<std::string> ReadReportLabels(const std::string& rptkey) {
    const std::shared_ptr<store::Recordset> rows =
        g::dbDict->OpenRecordset({"Select * from tblRptLabels where rptkey = ? order by ID", {rptkey}});
    std::vector<std::string> labels;
    for (; !rows->Eof(); rows->MoveNext()) labels.push_back(rows->Fields("rptLabel").AsText());
    rows->Close();
    return labels;
}
