#include "shell/splash_form.h"

#include "model/records/globals.h"
#include "platform/ui_services.h"
#include "shell/main_form.h"
#include "shell/main_module.h"
#include "store/databases.h"

void SplashForm::Load() {
    Labels[0] = ui::kProgramTitle;
    g::SqlText = "Select * from tblForms where FrmIndx = 23";
    OpenSharedRecordset("dict", g::SqlText);
    Labels[1] = g::rsDict->Fields("Fra0").AsText();
    Labels[2] = g::rsDict->Fields("Fra1").AsText();
    Labels[3] = g::rsDict->Fields("Fra2").AsText();
    Labels[4] = g::rsDict->Fields("Fra3").AsText() + " " + g::ProgramVersion + "\n\n" +
                g::rsDict->Fields("Grd0").AsText();
    CloseSharedRecordset("dict");
    g::frmMain.ChildOnRight = kKey;
}

TwipRect SplashForm::Place(const SplashSurroundings& around) {
    if (around.Left > 0 && around.RationLoaded)
        return {around.RationWidth, 0, around.ClientWidth - around.RationWidth, around.RationHeight};
    return {0, 0, static_cast<int>(around.ClientWidth - g::VScrollWidth),
            static_cast<int>(around.ClientHeight - around.ToolbarHeight - g::HScrollHeight)};
}

void SplashForm::LayOut(int clientWidth, int clientHeight) {
    Picture = {0, 0, clientWidth, clientHeight};
    TwipRect& title = LabelRects[0];
    title.Width = Picture.Width - 2 * title.Left;
    TwipRect& version = LabelRects[4];
    version.Left = clientWidth - version.Width - LabelRects[2].Left;
    TwipRect& bottom = LabelRects[3];
    bottom.Top = Picture.Height - bottom.Height;
    bottom.Width = Picture.Width - 2 * bottom.Left;
    TwipRect& above = LabelRects[1];
    above.Top = bottom.Top - above.Height;
    above.Width = Picture.Width - 2 * above.Left;
    LabelsVisible = true;
}
