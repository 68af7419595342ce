// The result tables of the working database: the ration's per-feed results (tblCalcFeed, one row
// per feed) and its diet results (tblCalcSum: DietResult elements 0 to 228; tblCalcRequirements:
// 229 to 330 without PregnancyWeight). Columns are named as the elements; values are stored as the
// model gives them, under CurrentSession.CalcID, a result that is not finite as Null. Nothing
// reads them back.
//
// The writers store the ration's results only: while DietResult and FeedResults hold another
// list's (HeldResultsAreRation() false), they write nothing. SaveCalcResults (model_runs.h)
// calculates the ration for them in that case, so callers that must store the results call it.
// They handle no errors: a database error ends the writer, the row being written keeps its
// earlier values, and the error goes to the caller.
#pragma once

// Overwrites the table's rows in the order the table gives them with FeedResults(1) to
// FeedResults(RationBank.NumberFeeds), appending rows when the table has fewer; later rows keep
// what they hold.
void SaveFeedResults();
// Overwrites the first row of tblCalcSum (adds it when the table is empty).
void SaveDietSums();
// Overwrites the first row of tblCalcRequirements (adds it when the table is empty).
void SaveRequirements();
