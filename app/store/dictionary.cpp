/*
 * Fills the global name and label lists from the dictionary database and answers two lookups on
 * them. Most loaders hand a query, a message and a row-reading lambda to one shared helper, which
 * opens the rows and turns an empty result or an error into that message. The form messages take
 * another path, through the cached dictionary texts. RecordKindLabel reads the form messages as
 * they stand, so they must be loaded first, while GetConstraintName loads its lists itself when it
 * meets an empty name.
 */
#include "store/dictionary.h"

#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/databases.h"
#include "store/dictionary_texts.h"

namespace {

// Runs one dictionary query for a loader, on a recordset of its own (the name lookups load on
// first use, which may be inside another query's walk): an empty result or any error shows the
// loader's message.
template <typename ReadRows>
void LoadFromDictionary(const char* query, const char* message, ReadRows readRows) {
    // The try also covers the callback, so a row that fails halfway ends the load with the
    // message, and the entries written before it stay written.
    try {
        const store::RecordsetRef rows = OpenLocalRecordset("dict", query);
        if (rows->Eof()) {
            ui::UI().MsgBox(message, ui::MsgOKOnly, "");
        } else {
            rows->MoveFirst();
            readRows(*rows);
        }
    } catch (const RunTimeError&) {
        ui::UI().MsgBox(message, ui::MsgOKOnly, "");
    }
}

// A report's view names: "0" means none (one empty name); otherwise the names between ";", each
// trimmed, the last one taken as it stands.
std::vector<std::string> SplitViews(std::string text) {
    if (text == "0") return {std::string()};
    std::vector<std::string> views;
    // Each pass cuts one name off the front. With "A; B;C" the first pass stores "A" and leaves
    // "B;C", the second stores "B" and leaves "C", and the third finds no semicolon and stores
    // "C". A text ending in ";" therefore gives an empty last name.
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
    LoadFromDictionary("Select * from tblMeasures", "Measures record not found.", [](store::Recordset& rs) {
        for (int k = 1; k <= 24; ++k) {
            g::MetricUnitLabels(k) = rs.Fields("Metric").AsText();
            g::ImperialUnitLabels(k) = rs.Fields("Imperial").AsText();
            // The loop counts to 24 without testing for the end of the rows, so it relies on the
            // table holding at least 24. The step after the last one is skipped because nothing
            // reads from there.
            if (k < 24) rs.MoveNext();
        }
    });
}

void LoadReportDefs() {
    LoadFromDictionary("Select * from tblReports order by ID", "Reports record not found.",
                       [](store::Recordset& rs) {
                           for (int i = 1; !rs.Eof(); ++i) {
                               // Entry i exists only after this resize, so the reference below
                               // must be taken after it. One resize per row leaves the upper bound
                               // at the number of rows read.
                               g::ReportDefs.ReDimPreserve(i);
                               ReportDef& entry = g::ReportDefs(i);
                               entry.tab = rs.Fields("tab").AsText();
                               entry.title = rs.Fields("title").AsText();
                               entry.key = rs.Fields("key").AsText();
                               entry.show = rs.Fields("show").AsInteger();
                               entry.views = {std::string()};  // what a Null views column leaves behind
                               entry.views = SplitViews(rs.Fields("views").AsText());
                               // A view the entry does not have would make its report fail at every build.
                               entry.view = entry.ValidView(rs.Fields("view").AsInteger());
                               rs.MoveNext();
                           }
                       });
}

void LoadFBDataTypes() {
    LoadFromDictionary("Select * from tblHeadings where FrmIndx = 9 order by TabIndx",
                       "FBDataType record not found.", [](store::Recordset& rs) {
                           for (int i = 1; !rs.Eof(); ++i) {
                               g::FBDataTypes.ReDimPreserve(i);
                               FBDataType& entry = g::FBDataTypes(i);
                               entry.tabindx = rs.Fields("tabindx").AsInteger();
                               entry.tab = rs.Fields("tab").AsText();
                               entry.tabkey = rs.Fields("tabkey").AsText();
                               rs.MoveNext();
                           }
                       });
}

void LoadAminoAcidNames(BoundedArray<std::string>& shortNames, BoundedArray<std::string>& longNames) {
    LoadFromDictionary("Select * from tblAminoAcids", "Amino Acid Name record not found.",
                       [&](store::Recordset& rs) {
                           while (!rs.Eof()) {
                               const int index = rs.Fields("AAIndex").AsInteger();
                               // The row's own number picks the slot, so the order of the rows
                               // does not matter, and a number without a row leaves its slot as it
                               // was.
                               shortNames(index) = rs.Fields("AAShortName").AsText();
                               longNames(index) = rs.Fields("AALongName").AsText();
                               rs.MoveNext();
                           }
                       });
}

void LoadMinVitNames(BoundedArray<std::string>& shortNames, BoundedArray<std::string>& longNames) {
    LoadFromDictionary("Select * from tblMinVit order by ID", "MinVit Name record not found.",
                       [&](store::Recordset& rs) {
                           // A name's slot is its place in ID order, not the ID itself. Rows
                           // beyond 17 are ignored; with fewer rows the remaining names keep their
                           // old values.
                           for (int i = 1; i <= 17 && !rs.Eof(); ++i) {
                               shortNames(i) = rs.Fields("MVShortName").AsText();
                               longNames(i) = rs.Fields("MVLongName").AsText();
                               rs.MoveNext();
                           }
                       });
}

void LoadNLConstraintNames(BoundedArray<std::string>& names) {
    LoadFromDictionary("Select * from tblNLConstraintsNames order by NLIndex",
                       "NLConstraints Name record not found.", [&](store::Recordset& rs) {
                           for (int i = 1; i <= 16 && !rs.Eof(); ++i) {
                               names(i) = rs.Fields("NLShortName").AsText();
                               rs.MoveNext();
                           }
                       });
}

void LoadFormMessages() {
    const TextList<MessageText> messages = DictionaryMessages({200});
    // Positions are copied one to one from a list that counts from 0, and RecordKindLabel depends
    // on it: message 13 there is the fourteenth row.
    for (int i = 0; i <= messages.UBound(); ++i) {
        g::FormMessages(i) = messages(i).Msg;
        g::FormTitles(i) = messages(i).Title;
    }
}

std::string RecordKindLabel(const std::string& fbType) {
    if (fbType == fbtype::kRation) return g::FormMessages(13);
    if (fbType == fbtype::kFeedbank) return g::FormMessages(14);
    if (fbType == fbtype::kMix) return g::FormTitles(14);
    if (fbType == fbtype::kIngMix) return g::FormMessages(15);
    return "";
}

std::string GetConstraintName(int16_t number, int16_t kind) {
    if (kind == 2) {
        // An empty name stands for "not read yet". One miss loads the whole list, so asking for 3
        // and then 7 runs one query as long as 7 has a name. If the load leaves the name empty,
        // the answer is empty and the next call reads again.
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
