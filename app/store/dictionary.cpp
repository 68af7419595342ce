#include "store/dictionary.h"

#include "model/globals.h"
#include "platform/ui_services.h"
#include "store/databases.h"
#include "store/text.h"

namespace {

// Runs one dictionary query for a loader: an empty result or any error shows the loader's
// message; "dict" is closed in every case.
template <typename ReadRows>
void LoadFromDictionary(const char* query, const char* message, ReadRows readRows) {
    try {
        SqlText = query;
        OpenSharedRecordset("dict", SqlText);
        if (rsDict->Eof()) {
            ui::UI().MsgBox(message, ui::MsgOKOnly, "");
        } else {
            rsDict->MoveFirst();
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
            MetricUnitLabels(k) = rsDict->Fields("Metric").AsText();
            ImperialUnitLabels(k) = rsDict->Fields("Imperial").AsText();
            if (k < 24) rsDict->MoveNext();
        }
    });
}

void LoadReportDefs() {
    LoadFromDictionary("Select * from tblReports order by ID", "Reports record not found.", [] {
        for (int i = 1; !rsDict->Eof(); ++i) {
            ReportDefs.ReDimPreserve(i);
            ReportDef& entry = ReportDefs(i);
            entry.tab = rsDict->Fields("tab").AsText();
            entry.title = rsDict->Fields("title").AsText();
            entry.key = rsDict->Fields("key").AsText();
            entry.show = rsDict->Fields("show").AsInteger();
            entry.view = rsDict->Fields("view").AsInteger();
            entry.views = {std::string()};  // what a Null views column leaves behind
            entry.views = SplitViews(rsDict->Fields("views").AsText());
            rsDict->MoveNext();
        }
    });
}

void LoadFBDataTypes() {
    LoadFromDictionary("Select * from tblHeadings where FrmIndx = 9 order by TabIndx", "FBDataType record not found.",
                       [] {
                           for (int i = 1; !rsDict->Eof(); ++i) {
                               FBDataTypes.ReDimPreserve(i);
                               FBDataType& entry = FBDataTypes(i);
                               entry.tabindx = rsDict->Fields("tabindx").AsInteger();
                               entry.tab = rsDict->Fields("tab").AsText();
                               entry.tabkey = rsDict->Fields("tabkey").AsText();
                               rsDict->MoveNext();
                           }
                       });
}

void LoadAminoAcidNames(BoundedArray<std::string>& shortNames, BoundedArray<std::string>& longNames) {
    LoadFromDictionary("Select * from tblAminoAcids", "Amino Acid Name record not found.", [&] {
        while (!rsDict->Eof()) {
            const int index = rsDict->Fields("AAIndex").AsInteger();
            shortNames(index) = rsDict->Fields("AAShortName").AsText();
            longNames(index) = rsDict->Fields("AALongName").AsText();
            rsDict->MoveNext();
        }
    });
}

void LoadMinVitNames(BoundedArray<std::string>& shortNames, BoundedArray<std::string>& longNames) {
    LoadFromDictionary("Select * from tblMinVit order by ID", "MinVit Name record not found.", [&] {
        for (int i = 1; i <= 17 && !rsDict->Eof(); ++i) {
            shortNames(i) = rsDict->Fields("MVShortName").AsText();
            longNames(i) = rsDict->Fields("MVLongName").AsText();
            rsDict->MoveNext();
        }
    });
}

void LoadNLConstraintNames(BoundedArray<std::string>& names) {
    LoadFromDictionary("Select * from tblNLConstraintsNames order by NLIndex", "NLConstraints Name record not found.",
                       [&] {
                           for (int i = 1; i <= 16 && !rsDict->Eof(); ++i) {
                               names(i) = rsDict->Fields("NLShortName").AsText();
                               rsDict->MoveNext();
                           }
                       });
}

void LoadFormMessages() {
    // Our own query must not disturb the caller's: the recordset open before comes back at the end.
    struct RestoreDictionaryRecordset {
        store::RecordsetRef previous = rsDict;
        ~RestoreDictionaryRecordset() { rsDict = previous; }
    } restore;
    rsDict.Reset();  // a failed open must not leave the caller's rows to be read as messages
    SqlText = "Select * from tblMessages where FrmIndx =  200 order by ID";
    OpenSharedRecordset("dict", SqlText);
    for (int i = 0; !rsDict->Eof(); ++i) {
        FormMessages(i) = rsDict->Fields("Msg").AsText();
        FormTitles(i) = rsDict->Fields("Title").AsText();
        rsDict->MoveNext();
    }
}

std::string GetConstraintName(int16_t number, int16_t kind) {
    if (kind == 2) {
        if (ConstraintNLNames(number).empty()) LoadNLConstraintNames(ConstraintNLNames);
        return ConstraintNLNames(number);
    }
    if (kind == 3) {
        if (ConstraintMVShortNames(number).empty()) LoadMinVitNames(ConstraintMVShortNames, ConstraintMVLongNames);
        return ConstraintMVShortNames(number);
    }
    return "";
}
