/*
 * Fills the splash's five labels, chooses where its window goes and fits the labels to the
 * window's size. Load takes the right pane by its key, Place works from its argument and the
 * scroll bar sizes, and LayOut can run any number of times, since it never overwrites an offset or
 * size it starts from.
 */
#include "shell/splash_form.h"

#include "platform/ui_services.h"
#include "records/globals.h"
#include "shell/main_module.h"
#include "shell/panes_and_menus.h"
#include "store/dictionary_texts.h"

void SplashForm::Load() {
    Labels[0] = ui::kProgramTitle;
    const FormTexts form = DictionaryForm(23);
    Labels[1] = form.Fra0;
    Labels[2] = form.Fra1;
    Labels[3] = form.Fra2;
    Labels[4] = form.Fra3 + " " + g::ProgramVersion + "\n\n" + form.Grd0;
    g::MainPanes().ChildOnRight = kKey;
}

TwipsRect SplashForm::Place(const SplashSurroundings& around) {
    if (around.Left > 0 && around.RationLoaded)
        return {around.RationWidth, 0, around.ClientWidth - around.RationWidth, around.RationHeight};
    return {0, 0, static_cast<int>(around.ClientWidth - g::VScrollWidth),
            static_cast<int>(around.ClientHeight - around.ToolbarHeight - g::HScrollHeight)};
}

void SplashForm::LayOut(int clientWidth, int clientHeight) {
    Picture = {0, 0, clientWidth, clientHeight};
    TwipsRect& title = LabelRects[0];
    title.Width = Picture.Width - 2 * title.Left;
    TwipsRect& version = LabelRects[4];
    // At a client width of 9000 with the designed places: 9000 - 1935 - 480 = 6585.
    version.Left = clientWidth - version.Width - LabelRects[2].Left;
    TwipsRect& bottom = LabelRects[3];
    bottom.Top = Picture.Height - bottom.Height;
    bottom.Width = Picture.Width - 2 * bottom.Left;
    TwipsRect& above = LabelRects[1];
    above.Top = bottom.Top - above.Height;
    above.Width = Picture.Width - 2 * above.Left;
    LabelsVisible = true;
}
