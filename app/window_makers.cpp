/*
 * Collects a maker for each program window by name, and gives the print sections their two drawing
 * functions.
 */
#include "window_makers.h"

#include <memory>

#include "dialogs/optimiser_grids.h"
#include "feeds/feed_form.h"
#include "printing/print_job.h"
#include "window_rows.h"

namespace {

struct FormTable {
    template <class Form, class Widget>
    void Row(const char* name, int16_t dictionaryForm) {
        // Widget is never used here, so its forward declaration suffices; a repeated name would
        // replace the earlier row.
        makers[name] = WindowRow([] { return std::make_unique<Form>(); }, dictionaryForm);
    }
    WindowMakers makers;
};

}  // namespace

WindowMakers KestrovaWindowMakers() {
    FormTable table;
    ProgramWindows(table);
    return table.makers;
}

void InstallSectionBuilders() {
    // Matched by position: feed tab first, then optimiser table.
    SetSectionBuilders({DrawFeedTabForPrint, BuildOptimiserTableForPrint});
}
