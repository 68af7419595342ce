/*
 * Fills the About window's strings from the dictionary when it loads; the form keeps only text and
 * leaves the drawing to its widget.
 */
#include "shell/about_form.h"

#include "platform/ui_services.h"
#include "records/globals.h"
#include "store/dictionary_texts.h"

namespace {

constexpr int16_t kAboutTexts = 15;

}  // namespace

void AboutForm::Load() {
    const FormTexts buttons = DictionaryForm(kAboutTexts);
    OkCaption = buttons.Cmd0;
    SysInfoCaption = buttons.Cmd1;
    const TextList<MessageText> rows = DictionaryMessages({kAboutTexts});
    CaptionText = rows(0).Title;
    Description = rows(0).Msg;
    // Row 1 serves twice: its title precedes the program version, and its message opens the
    // disclaimer, which rows 2 and 3 continue after line breaks.
    Version = rows(1).Title + " " + g::ProgramVersion;
    Disclaimer = rows(1).Msg;
    Title = rows(2).Title;
    Disclaimer += "\n" + rows(2).Msg;
    Disclaimer += "\n" + rows(3).Msg;
}

void AboutForm::StartSysInfo() {
    ui::UI().MsgBox(kSysInfoUnavailable, ui::MsgOKOnly);
}
