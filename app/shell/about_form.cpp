#include "shell/about_form.h"

#include "model/records/globals.h"
#include "platform/ui_services.h"
#include "store/dictionary_texts.h"

void AboutForm::Load() {
    const TextList<MessageText> rows = DictionaryMessages({15});
    CaptionText = rows(0).Title;
    Description = rows(0).Msg;
    Version = rows(1).Title + " " + g::ProgramVersion;
    Disclaimer = rows(1).Msg;
    Title = rows(2).Title;
    Disclaimer += "\n" + rows(2).Msg;
    Disclaimer += "\n" + rows(3).Msg;
}

void AboutForm::StartSysInfo() {
    ui::UI().MsgBox(kSysInfoUnavailable, ui::MsgOKOnly);
}
