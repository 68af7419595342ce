#include "store/dictionary.h"

#include "model/records/globals.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "store/databases.h"

namespace {

// Runs one dictionary query for a loader: an empty result or any error shows the loader's
// message; "dict" is closed in every case.
template <typename ReadRows>
void LoadFromDictionary(const char* query, const char* message, ReadRows readRows) {
    try {
        g::SqlText = query;
        OpenSharedRecordset("dict", g::SqlText);
        if (g::rsDict->Eof()) {
            ui::UI().MsgBox(message, ui::MsgOKOnly, "");
        } else {
            g::rsDict->MoveFirst();
            readRows();
        }
    } catch (const RunTimeError&) {
        ui::UI().MsgBox(message, ui::MsgOKOnly, "");
    }
    CloseSharedRecordset("dict");
}

// A report's view names: "0" means none (one empty name); otherwise the names between ";", each
// trimmed, the last one taken as it stands.
std::vector<std::string> SplitViews(std::string text) {
    if (text == "0") return {std::string()};
    std::vector<std::string> views;
    for (;;) {
        const std::size_t semicolon = text.find(';');
        if (semicolon == std::string::npos) {
            views.push_back(text);
            return views;
        }
        views.push_back(TrimBlanks(std::string_view(text).substr(0, semicolon)));
        text = TrimBlanks(std::string_view(text).substr(semicolon + 1));
    }
}

}  // namespace

void LoadUnitLabels() {
    LoadFromDictionary("Select * from tblMeasures", "Measures record not found.", [] {
        for (int k = 1; k <= 24; ++k) {
            g::MetricUnitLabels(k) = g::rsDict->Fields("Metric").AsText();
            g::ImperialUnitLabels(k) = g::rsDict->Fields("Imperial").AsText();
            if (k < 24) g::rsDict->MoveNext();
        }
    });
}

void LoadReportDefs() {
    LoadFromDictionary("Select * from tblReports order by ID", "Reports record not found.", [] {
        for (int i = 1; !g::rsDict->Eof(); ++i) {
            g::ReportDefs.ReDimPreserve(i);
            ReportDef& entry = g::ReportDefs(i);
            entry.tab = g::rsDict->Fields("tab").AsText();
            entry.title = g::rsDict->Fields("title").AsText();
            entry.key = g::rsDict->Fields("key").AsText();
            entry.show = g::rsDict->Fields("show").AsInteger();
            entry.views = {std::string()};  // what a Null views column leaves behind
            entry.views = SplitViews(g::rsDict->Fields("views").AsText());
            // A view the entry does not have would make its report fail at every build.
            entry.view = entry.ValidView(g::rsDict->Fields("view").AsInteger());
            g::rsDict->MoveNext();
        }
    });
}

void LoadFBDataTypes() {
    LoadFromDictionary("Select * from tblHeadings where FrmIndx = 9 order by TabIndx",
                       "FBDataType record not found.", [] {
                           for (int i = 1; !g::rsDict->Eof(); ++i) {
                               g::FBDataTypes.ReDimPreserve(i);
                               FBDataType& entry = g::FBDataTypes(i);
                               entry.tabindx = g::rsDict->Fields("tabindx").AsInteger();
                               entry.tab = g::rsDict->Fields("tab").AsText();
                               entry.tabkey = g::rsDict->Fields("tabkey").AsText();
                               g::rsDict->MoveNext();
                           }
                       });
}

void LoadAminoAcidNames(BoundedArray<std::string>& shortNames, BoundedArray<std::string>& longNames) {
    LoadFromDictionary("Select * from tblAminoAcids", "Amino Acid Name record not found.", [&] {
        while (!g::rsDict->Eof()) {
            const int index = g::rsDict->Fields("AAIndex").AsInteger();
            shortNames(index) = g::rsDict->Fields("AAShortName").AsText();
            longNames(index) = g::rsDict->Fields("AALongName").AsText();
            g::rsDict->MoveNext();
        }
    });
}

void LoadMinVitNames(BoundedArray<std::string>& shortNames, BoundedArray<std::string>& longNames) {
    LoadFromDictionary("Select * from tblMinVit order by ID", "MinVit Name record not found.", [&] {
        for (int i = 1; i <= 17 && !g::rsDict->Eof(); ++i) {
            shortNames(i) = g::rsDict->Fields("MVShortName").AsText();
            longNames(i) = g::rsDict->Fields("MVLongName").AsText();
            g::rsDict->MoveNext();
        }
    });
}

void LoadNLConstraintNames(BoundedArray<std::string>& names) {
    LoadFromDictionary("Select * from tblNLConstraintsNames order by NLIndex",
                       "NLConstraints Name record not found.", [&] {
                           for (int i = 1; i <= 16 && !g::rsDict->Eof(); ++i) {
                               names(i) = g::rsDict->Fields("NLShortName").AsText();
                               g::rsDict->MoveNext();
                           }
                       });
}

void LoadFormMessages() {
    // Our own query must not disturb the caller's: the recordset open before comes back at the end.
    struct RestoreDictionaryRecordset {
        store::RecordsetRef previous = g::rsDict;
        ~RestoreDictionaryRecordset() { g::rsDict = previous; }
    } restore;
    g::rsDict.Reset();  // a failed open must not leave the caller's rows to be read as messages
    g::SqlText = "Select * from tblMessages where FrmIndx =  200 order by ID";
    OpenSharedRecordset("dict", g::SqlText);
    for (int i = 0; !g::rsDict->Eof(); ++i) {
        g::FormMessages(i) = g::rsDict->Fields("Msg").AsText();
        g::FormTitles(i) = g::rsDict->Fields("Title").AsText();
        g::rsDict->MoveNext();
    }
}

std::string GetConstraintName(int16_t number, int16_t kind) {
    if (kind == 2) {
        if (g::ConstraintNLNames(number).empty()) LoadNLConstraintNames(g::ConstraintNLNames);
        return g::ConstraintNLNames(number);
    }
    if (kind == 3) {
        if (g::ConstraintMVShortNames(number).empty())
            LoadMinVitNames(g::ConstraintMVShortNames, g::ConstraintMVLongNames);
        return g::ConstraintMVShortNames(number);
    }
    return "";
}
