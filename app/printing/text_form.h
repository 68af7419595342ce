// frmText, as a Qt-free form: the page header and footer editor, a small fixed window of its own,
// shown without waiting by the preferences dialog and the print selection dialog ("show"). It
// edits g::Prefs' Header and Footer; OK stores both and saves the print texts and their include
// choices at once; Cancel stores nothing. The Qt widget is printing/qt/text_dialog.h.
#pragma once

#include <cstdint>
#include <string>

#include "records/keys.h"
#include "shell/child_window.h"
#include "shell/window_form.h"
#include "store/dictionary_texts.h"

class TextView : public FormWidget {
public:
    virtual void BringToFront() = 0;
};

// Where the pieces go (twips), as designed: the window's inner area, the two labels and boxes,
// OK and Cancel.
struct TextLayout {
    TwipsRect Window{0, 0, 5745, 3255};
    TwipsRect HeaderLabel{120, 120, 1095, 255};
    TwipsRect Header{120, 360, 5415, 855};
    TwipsRect FooterLabel{120, 1440, 1095, 255};
    TwipsRect Footer{120, 1680, 5415, 855};
    TwipsRect Ok{3360, 2760, 975, 375};
    TwipsRect Cancel{4560, 2760, 975, 375};
};

class TextForm : public WindowForm<ChildWindow, TextView> {
public:
    static constexpr const char* kKey = winkey::kText;
    static constexpr int16_t kFormIndex = 25;

    // ---- ChildWindow: a fixed dialog of its own.
    std::string Key() const override { return kKey; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    bool IsFixedDialog() const override { return true; }
    std::string Caption() const override { return Texts.Caption; }
    // "show": placed and shown, brought to the front, the typed texts kept; "resize": brought to
    // the front; other words are ignored.
    void PassCmd(const std::string& word) override;
    // The texts, and the header and footer as the preferences hold them.
    void Load() override;

    // The user's typing, as the widget passes it.
    void SetHeaderText(const std::string& text) { HeaderText = text; }
    void SetFooterText(const std::string& text) { FooterText = text; }
    // OK: both texts into the preferences and saved with the include choices; the window closes.
    // A save that fails keeps the window open with the texts.
    void OkClick();
    // Cancel: the window closes; nothing is stored.
    void CancelClick();

    FormTexts Texts;
    std::string HeaderText, FooterText;
    TextLayout Placed;
};
