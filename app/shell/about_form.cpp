#include "shell/about_form.h"

#include "model/records/globals.h"
#include "platform/ui_services.h"
#include "store/databases.h"

void AboutForm::Load() {
    g::SqlText = "Select * from tblMessages where FrmIndx = 15 order by ID";
    OpenSharedRecordset("dict", g::SqlText);
    auto title = [] { return g::rsDict->Fields("Title").AsText(); };
    auto msg = [] { return g::rsDict->Fields("Msg").AsText(); };
    Caption = title();
    Description = msg();
    g::rsDict->MoveNext();
    Version = title() + " " + g::ProgramVersion;
    Disclaimer = msg();
    g::rsDict->MoveNext();
    Title = title();
    Disclaimer += "\n" + msg();
    g::rsDict->MoveNext();
    Disclaimer += "\n" + msg();
    CloseSharedRecordset("dict");
}

void AboutForm::StartSysInfo() {
    ui::UI().MsgBox(kSysInfoUnavailable, ui::MsgOKOnly);
}
