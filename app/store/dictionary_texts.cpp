/*
 * Serves the dictionary texts from a cache in memory that is filled on demand. The lookups ask
 * Texts for the cache, which is emptied first if the open dictionary has changed, and find their
 * list by form index or in one of two single slots. On a miss the query runs, its rows become
 * plain structs and the list is stored; callers get copies, so nothing they do reaches the cache.
 * The overloads for one grid filter the form's whole list rather than query again.
 */
#include "store/dictionary_texts.h"

#include <map>
#include <memory>
#include <optional>

#include "store/databases.h"

namespace {

struct Cache {
    // Held weakly, so the cache does not keep a closed dictionary alive.
    std::weak_ptr<store::Database> source;  // the dictionary the texts were read from
    std::map<int16_t, TextList<FormTexts>> forms;
    std::map<int16_t, TextList<MessageText>> messages;
    std::map<int16_t, TextList<LabelText>> labels;
    // An empty optional means not read yet, which differs from a table that was read and had no
    // rows.
    std::optional<TextList<LabelText>> feedTableLabels;
    std::optional<TextList<LabelText>> updFeedsLabels;
    std::map<int16_t, TextList<HeadingText>> headings;
};

Cache cache;

// The texts read so far, forgotten when the dictionary is another one than they came from.
Cache& Texts() {
    const std::shared_ptr<store::Database>& dictionary = g::dbDict.Shared();
    // An expired source locks to null, so texts of a destroyed database are not mistaken for those
    // of a new one, even if the new object sits at the same address.
    if (cache.source.lock() != dictionary) {
        cache = Cache();
        // Set after the cache is replaced, because the replacement clears it.
        cache.source = dictionary;
    }
    return cache;
}

std::string Text(store::Recordset& row, const char* column) {
    const store::Value value = row.Fields(column).Get();
    return value.IsNull() ? std::string() : value.AsText();
}

// A Null number reads as 0, so a row with a Null GrdIndx counts as one of grid 0.
int16_t Number(store::Recordset& row, const char* column) {
    const store::Value value = row.Fields(column).Get();
    return value.IsNull() ? int16_t(0) : value.AsInteger();
}

// Every row of a dictionary query, read through a recordset of its own.
template <typename T, typename Read>
TextList<T> ReadList(const store::SqlQuery& query, Read read) {
    const store::RecordsetRef rows = OpenLocalRecordset("dict", query);
    TextList<T> list;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) list.Add(read(*rows));
    return list;
}

// The cached entry of a key, read on first use; a read that fails leaves no entry.
template <typename Map, typename Key, typename Load>
const typename Map::mapped_type& Cached(Map& map, const Key& key, Load load) {
    auto found = map.find(key);
    // The load runs before emplace, so an error leaves the map unchanged and the next call tries
    // again. A list without rows is stored like any other and is not queried twice. The reference
    // returned stays valid while further keys are added, as std::map does not move its entries.
    if (found == map.end()) found = map.emplace(key, load()).first;
    return found->second;
}

LabelText ReadLabel(store::Recordset& row) {
    return {Number(row, "GrdIndx"), Text(row, "GrdLbl"), Text(row, "sbrmsg")};
}

TextList<LabelText> LabelTable(const char* query, std::optional<TextList<LabelText>>& kept) {
    if (!kept) kept = ReadList<LabelText>(query, ReadLabel);
    return *kept;
}

FormTexts ReadFormRow(store::Recordset& row) {
    FormTexts t;
    t.Caption = Text(row, "Caption");
    t.Cmd0 = Text(row, "Cmd0");
    t.Cmd1 = Text(row, "Cmd1");
    t.TT0 = Text(row, "TT0");
    t.TT1 = Text(row, "TT1");
    t.Fra0 = Text(row, "Fra0");
    t.Fra1 = Text(row, "Fra1");
    t.Fra2 = Text(row, "Fra2");
    t.Fra3 = Text(row, "Fra3");
    t.Grd0 = Text(row, "Grd0");
    t.Grd1 = Text(row, "Grd1");
    t.Grd2 = Text(row, "Grd2");
    t.Grd3 = Text(row, "Grd3");
    t.Type1 = Text(row, "Type1");
    t.Type2 = Text(row, "Type2");
    t.Type3 = Text(row, "Type3");
    return t;
}

}  // namespace

TextList<FormTexts> DictionaryFormRows(int16_t frmIndx) {
    return Cached(Texts().forms, frmIndx, [&] {
        return ReadList<FormTexts>({"Select * from tblForms where FrmIndx = ? order by ID", {frmIndx}}, ReadFormRow);
    });
}

FormTexts DictionaryForm(int16_t frmIndx) {
    const TextList<FormTexts> rows = DictionaryFormRows(frmIndx);
    if (rows.Count() == 0) throw RunTimeError(errNoCurrentRecord);
    return rows(0);
}

TextList<MessageText> DictionaryMessages(std::initializer_list<int16_t> frmIndxs) {
    TextList<MessageText> list;
    for (const int16_t frmIndx : frmIndxs) {
        const TextList<MessageText>& group = Cached(Texts().messages, frmIndx, [&] {
            return ReadList<MessageText>(
                {"Select * from tblMessages where FrmIndx = ? order by ID", {frmIndx}},
                [](store::Recordset& row) {
                    return MessageText{Text(row, "Msg"), Text(row, "Title")};
                });
        });
        // Each form index is cached by itself, so a call for {0, 6} leaves the list of 6 ready for
        // a later call for {6}. An index given twice is appended twice.
        for (const MessageText& message : group) list.Add(message);
    }
    return list;
}

TextList<LabelText> DictionaryLabels(int16_t frmIndx) {
    return Cached(Texts().labels, frmIndx, [&] {
        return ReadList<LabelText>(
            {"Select * from tblLabels where FrmIndx = ? order by GrdIndx, ID", {frmIndx}}, ReadLabel);
    });
}

TextList<LabelText> DictionaryLabels(int16_t frmIndx, int16_t grdIndx) {
    TextList<LabelText> grid;
    // The form's list is sorted by GrdIndx and then ID, so the rows picked here come out in ID
    // order.
    for (const LabelText& label : DictionaryLabels(frmIndx))
        if (label.GrdIndx == grdIndx) grid.Add(label);
    return grid;
}

TextList<LabelText> DictionaryFeedTableLabels() {
    return LabelTable("Select * from tblLabelsDict order by GrdIndx, ID", Texts().feedTableLabels);
}

TextList<LabelText> DictionaryUpdFeedsLabels() {
    return LabelTable("Select * from tblLabelsUpdFeeds order by GrdIndx, ID", Texts().updFeedsLabels);
}

TextList<HeadingText> DictionaryHeadings(int16_t frmIndx) {
    return Cached(Texts().headings, frmIndx, [&] {
        return ReadList<HeadingText>({"Select * from tblHeadings where FrmIndx = ? order by ID", {frmIndx}},
                                     [](store::Recordset& row) {
                                         return HeadingText{Number(row, "GrdIndx"), Number(row, "tabindx"),
                                                            Text(row, "tabkey"), Text(row, "tab")};
                                     });
    });
}

TextList<HeadingText> DictionaryHeadings(int16_t frmIndx, int16_t grdIndx) {
    TextList<HeadingText> strip;
    for (const HeadingText& heading : DictionaryHeadings(frmIndx))
        if (heading.GrdIndx == grdIndx) strip.Add(heading);
    return strip;
}

void ResetDictionaryTexts() {
    // This also drops the remembered source, so the next lookup with an open dictionary takes it
    // for a new one and reads again.
    cache = Cache();
}
