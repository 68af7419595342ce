// The texts the windows read from the dictionary: a window's row of tblForms, its message list
// from tblMessages, its grid labels and hints from tblLabels (tblLabelsDict and tblLabelsUpdFeeds
// for the feed tables and the feed-update window) and its tabs from tblHeadings; a report's labels
// are read at every build by ReadReportLabels (report_labels.h). Each set is read once, on a
// recordset of its own, and kept until the dictionary is opened again or the globals are reset, so
// a window can read its texts at any moment, also while a shared recordset is being walked (a
// "refresh" broadcast that reaches it inside a loop over rsData or rsDict).
//
// Each answer is the caller's copy. The lists count from 0 in the order given; a position beyond
// the end is error 9. A Null text reads as "". A query that fails is shown as OpenSharedRecordset
// shows it and then ends the read with error 91; nothing is kept of it. Handles no other errors.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/bounded_array.h"

// A window's row of tblForms: its caption and the texts of its buttons, tool tips, frames, grids
// and type choices.
struct FormTexts {
    std::string Caption;
    std::string Cmd0, Cmd1;
    std::string TT0, TT1;
    std::string Fra0, Fra1, Fra2, Fra3;
    std::string Grd0, Grd1, Grd2, Grd3;
    std::string Type1, Type2, Type3;
};

// A message and the title of its box.
struct MessageText {
    std::string Msg;
    std::string Title;
};

// A grid label and its status-bar hint.
struct LabelText {
    int16_t GrdIndx = 0;
    std::string GrdLbl;
    std::string sbrmsg;
};

// A tab: the grid (tab strip) it belongs to, where it goes, its key and its caption.
struct HeadingText {
    int16_t GrdIndx = 0;
    int16_t tabindx = 0;
    std::string tabkey;
    std::string tab;
};

template <typename T>
using TextList = BoundedArray<T, 0>;

// The form's row of tblForms (the first by ID); error 3021 when the form has none.
FormTexts DictionaryForm(int16_t frmIndx);
// Every row of the form in tblForms, in ID order: a window whose texts take more than one row
// (the print selection's second row holds its Edit button). Empty when the form has none.
TextList<FormTexts> DictionaryFormRows(int16_t frmIndx);

// A window's message list: the tblMessages rows of each form index in the order given, each in ID
// order, numbered straight through. DictionaryMessages({0, 6})(2) is the first message of form 6
// when form 0 has two.
TextList<MessageText> DictionaryMessages(std::initializer_list<int16_t> frmIndxs);

// The tblLabels rows of the form ordered by GrdIndx, then ID; or only those of one grid, in ID order.
TextList<LabelText> DictionaryLabels(int16_t frmIndx);
TextList<LabelText> DictionaryLabels(int16_t frmIndx, int16_t grdIndx);

// The rows of tblLabelsDict (the feed tables) and tblLabelsUpdFeeds (the feed-update window),
// ordered by GrdIndx, then ID.
TextList<LabelText> DictionaryFeedTableLabels();
TextList<LabelText> DictionaryUpdFeedsLabels();

// The tblHeadings rows of the form in ID order (sort by tabindx where the tabs are placed by it).
TextList<HeadingText> DictionaryHeadings(int16_t frmIndx);
// Only those of one tab strip of the form, in ID order.
TextList<HeadingText> DictionaryHeadings(int16_t frmIndx, int16_t grdIndx);

// Forgets every text read (for ResetGlobals).
void ResetDictionaryTexts();
