// The print selection's Qt widget over PrintDlgForm: a fixed window of its own beside the main
// window, shown without waiting, with the printer line and Change, OK and Cancel along the top, the
// selection grid below them and the option column on the right (Save Selection, the copies box,
// Fit to Page, Print to File, Print Color, the header and footer with Edit), each where the form
// places it. Its close box and Esc ask the form, which keeps a saved selection hidden.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <array>

#include "platform/qt/grid_view.h"
#include "printing/print_dlg_form.h"
#include "shell/qt/modal_dialog.h"
#include "shell/qt/pane_host.h"

class PrintDlgDialog : public ModalDialog, public PrintDlgView {
    Q_OBJECT
public:
    PrintDlgDialog(PrintDlgForm& form, PaneHost& main);

    // Null once the form has gone.
    GridView* Grid() const { return view_; }
    QLabel* PrinterLine() const { return printer_; }
    QPushButton* ChangeButton() const { return change_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* EditButton() const { return edit_; }
    QCheckBox* SaveSelectionBox() const { return save_; }
    QCheckBox* FitToPageBox() const { return fit_; }
    QCheckBox* PrintToFileBox() const { return file_; }
    QCheckBox* PrintColorBox() const { return color_; }
    QCheckBox* HeaderBox() const { return header_; }
    QCheckBox* FooterBox() const { return footer_; }
    QSpinBox* CopiesBox() const { return copies_; }
    QLabel* CopiesLabel() const { return copiesLabel_; }
    QLabel* IncludeLabel() const { return includeLabel_; }

    // FormView: placed on the main window's client area, shown and brought to the front.
    void ShowForm() override;
    // PrintDlgView
    void FormChanged() override;
    void FormGone() override;
    PrintDlgSurroundings Surroundings() const override;
    void BringToFront() override;

protected:
    // The close box and Esc: the form keeps a saved selection hidden, or the window goes.
    void reject() override;

private:
    void Arrange();

    PrintDlgForm& form_;
    PaneHost& main_;
    QLabel* printer_;
    QPushButton* change_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QCheckBox* save_;
    QLabel* copiesLabel_;
    QSpinBox* copies_;
    QCheckBox* fit_;
    QCheckBox* file_;
    QCheckBox* color_;
    QLabel* includeLabel_;
    QPushButton* edit_;
    QCheckBox* header_;
    QCheckBox* footer_;
    std::array<QFrame*, 4> lines_{};
    GridView* view_;
    int placedLayout_ = -1;
    ViewLink<PrintDlgForm> link_{form_, this};
};
