// Helpers shared by the loaders and savers of the session's records and the feed library: element
// access by the model's field tables, the readers' failure box, the query texts by identity, and
// the cut of stored names.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/ui_services.h"
#include "store/databases.h"
#include "vktcalc_fields.h"

namespace records {

// Element i of a model record (every element four bytes, element i at byte 4 * i) from a field:
// integers rounded to 32 bits, floats to single precision, flags as -1 or 0 in their first two
// bytes (the other two stay as they were). A Null or a value that does not convert throws.
template <typename Record>
void ReadElement(Record& record, const VKTField* fields, int i, const store::Field& field) {
    switch (fields[i].Type) {
        case VKTFieldType::Integer: SetVKTSlot<int32_t>(record, i, field.AsLong()); break;
        case VKTFieldType::Flag: SetVKTSlot<int16_t>(record, i, field.AsBoolean() ? -1 : 0); break;
        case VKTFieldType::Float: SetVKTSlot<float>(record, i, field.AsSingle()); break;
    }
}

// Element i of a model record as the value its column stores: a flag as a Boolean (-1 or 0).
template <typename Record>
store::Value ElementValue(const Record& record, const VKTField* fields, int i) {
    switch (fields[i].Type) {
        case VKTFieldType::Integer: return store::Value(VKTSlot<int32_t>(record, i));
        case VKTFieldType::Flag: return store::Value(VKTSlot<int16_t>(record, i) != 0);
        case VKTFieldType::Float: break;
    }
    return store::Value(VKTSlot<float>(record, i));
}

// The position of a name in a field table (-1 when it has none).
template <std::size_t N>
constexpr int FieldIndex(const VKTField (&fields)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::string_view(fields[i].Name) == name) return static_cast<int>(i);
    return -1;
}

// Makes g::SqlText a query text ending where a record identity goes, with the identity bound there
// and the text that follows it: one text for every identity, so its statement is prepared once. The
// query is made in the storage g::SqlText has, since the savers make one for every row they store.
inline const store::SqlQuery& WithId(const char* text, int32_t id, const char* after = "") {
    g::SqlText.Text.assign(text).append("?").append(after);
    g::SqlText.Params.assign(1, store::Value(id));
    return g::SqlText;
}

// The readers' box: the record's message, OK only, the program's own title.
inline void NotFound(const char* message) {
    ui::UI().MsgBox(message, ui::MsgOKOnly, "");
}

// The first n characters of a text (whole UTF-8 sequences, so a cut never splits a letter).
inline std::string LeftChars(std::string_view text, std::size_t n) {
    std::size_t bytes = 0;
    for (std::size_t count = 0; bytes < text.size() && count < n; ++count) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return std::string(text.substr(0, bytes));
}

// Runs the work of a procedure that handles no errors on the shared data recordset and closes it
// afterwards. A failure closes it too before it goes on to the caller, so a row being added
// (already in the table to give its identity) goes again instead of lingering half written; but a
// query refused because the shared recordset is still being read opened nothing here, and the
// recordset is left to the procedure reading it.
template <typename Work>
void Closing(Work work) {
    try {
        work();
    } catch (const RunTimeError& error) {
        if (error.Number != errRecordsetInUse) CloseSharedRecordset("data");
        throw;
    } catch (const std::exception&) {
        // Closed as on success; the error goes on.
        CloseSharedRecordset("data");
        throw;
    }
    CloseSharedRecordset("data");
}

// Runs a saver's work as Closing does, in one transaction of the working database: a failure on the
// way (a refused value, a full disk) leaves every row the work touched as it was before.
template <typename Work>
void Saving(Work work) {
    store::Transaction transaction(*g::dbData);
    Closing(work);
    transaction.Commit();
}

// Opens the query on the shared data recordset and puts it on its first row. Without a row it
// shows the loader's message and answers false.
inline bool OpenFirstRow(const store::SqlQuery& query, const char* message) {
    if (&query != &g::SqlText) g::SqlText = query;
    OpenSharedRecordset("data", g::SqlText);
    if (g::rsData->Eof()) {
        NotFound(message);
        return false;
    }
    g::rsData->MoveFirst();
    return true;
}

// Puts the open shared data recordset on its first row in edit mode, or on a new row when it has
// none. Answers the new row's identity (known at once), or 0 when the row existed; the caller
// publishes it only once the row is stored.
inline int32_t EditFirstOrAddRow() {
    if (g::rsData->Eof()) {
        g::rsData->AddNew();
        return g::rsData->Fields("id").AsLong();
    }
    g::rsData->MoveFirst();
    g::rsData->Edit();
    return 0;
}

// After a row of a set has been stored: on to the next stored row in edit mode, or to a new row
// when the stored ones are used up. Sets of rows are rewritten position by position this way.
inline void NextRowForWriting() {
    if (!g::rsData->Eof()) g::rsData->MoveNext();
    if (g::rsData->Eof())
        g::rsData->AddNew();
    else
        g::rsData->Edit();
}

// Stores the row of the identity on the shared data recordset, adding it when there is none:
// writeColumns(adding) writes the columns, the row is stored, and a new row's identity is handed
// back through id. Answers whether the row was added. Runs inside a caller's Saving.
template <typename WriteColumns>
bool StoreRow(const char* query, int32_t& id, WriteColumns writeColumns) {
    OpenSharedRecordset("data", WithId(query, id));
    const int32_t newId = EditFirstOrAddRow();
    const bool adding = newId != 0;
    writeColumns(adding);
    g::rsData->Update();
    if (adding) id = newId;
    return adding;
}

// A saver of one row: StoreRow in a transaction of its own; a new identity is handed back once the
// transaction is committed. Answers whether the row was added.
template <typename WriteColumns>
bool SaveRow(const char* query, int32_t& id, WriteColumns writeColumns) {
    int32_t stored = id;
    bool added = false;
    Saving([&] { added = StoreRow(query, stored, writeColumns); });
    id = stored;
    return added;
}

// Runs a loader's work: any run-time error shows the loader's message; the shared data recordset
// is closed in every case. A query refused because the shared recordset is still being read is no
// missing record: that error goes on to the caller, and the recordset is left to its reader.
template <typename Work>
void Loading(const char* message, Work work) {
    try {
        work();
    } catch (const RunTimeError& error) {
        if (error.Number == errRecordsetInUse) throw;
        NotFound(message);
    }
    CloseSharedRecordset("data");
}

}  // namespace records
