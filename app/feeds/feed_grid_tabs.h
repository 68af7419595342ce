// The four composition tabs of the feed window: fibre and carbohydrate ("carb"), protein, fat and
// the one-page quick entry ("qe"). Each shows a value on the basis the feed keeps it in beside the
// same value in % of dry matter, and the fractions that follow from others (available and
// unavailable fibre, the protein pools, the carbohydrate remainder) as read-only values. A layout
// shapes the cleared grid, writes its labels and puts the hints in the value cells; a fill writes
// the values, the font style, the bold cells and the read-only marks. LayoutFeedGrid and
// ShowFeedValues (feed_grid_layout.h) call them.
#pragma once

#include "platform/grid.h"
#include "records/records.h"

void LayoutCarbTab(Grid& grid);
// Makes the feed's NDF 0 first when it is not above 0.
void ShowCarbValues(Grid& grid, FeedValues& values);
void LayoutProteinTab(Grid& grid);
void ShowProteinValues(Grid& grid, const FeedValues& values);
void LayoutFatTab(Grid& grid);
void ShowFatValues(Grid& grid, const FeedValues& values);
void LayoutQuickEntryTab(Grid& grid);
void ShowQuickEntryValues(Grid& grid, const FeedValues& values);

// The read-only marks of the composition tabs (ShadeFeedGrid's share).
void ShadeCarbTab(Grid& grid);
void ShadeProteinTab(Grid& grid);
void ShadeFatTab(Grid& grid);
void ShadeQuickEntryTab(Grid& grid);
