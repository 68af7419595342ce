/*
 * Asks a window's close question and cuts a grid's event handlers loose.
 */
#include "shell/window_form.h"

#include "platform/ui_services.h"

CloseAnswer AskCloseQuestion(const MessageText& question) {
    switch (ui::UI().MsgBox(question.Msg, ui::MsgYesNoCancel | ui::MsgQuestion, question.Title)) {
        case ui::AnswerYes: return CloseAnswer::KeepEdits;
        case ui::AnswerNo: return CloseAnswer::PutEditsBack;
        // Cancel, and whatever else is neither Yes nor No, closes nothing.
        default: return CloseAnswer::Stay;
    }
}

// FormBase's destructor runs this after the derived form's members are gone, so a handler left set
// could reach destroyed state. An event added to Grid needs its line here too.
void DetachGridEvents(Grid& grid) {
    grid.BeforeEdit = grid.StartEdit = grid.ValidateEdit = nullptr;
    grid.ChangeEdit = nullptr;
    grid.AfterEdit = nullptr;
    grid.KeyDownEdit = nullptr;
    grid.KeyUpEdit = nullptr;
    grid.CellButtonClick = nullptr;
    grid.CheckToggled = nullptr;
    grid.KeyDown = nullptr;
    grid.KeyUp = nullptr;
    grid.RowColChange = grid.SelChange = grid.GotFocus = grid.LostFocus = nullptr;
    grid.Click = grid.DblClick = nullptr;
    grid.BeforeMouseDown = nullptr;
    grid.MouseDown = grid.MouseUp = nullptr;
    grid.BeforeSort = nullptr;
    grid.AfterSort = nullptr;
    grid.OLEStartDrag = nullptr;
    grid.OLEDragOver = nullptr;
    grid.OLEDragDrop = nullptr;
    grid.DragOver = nullptr;
}
