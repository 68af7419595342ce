// The feedbank and mix window's Qt widget over CopyFeedForm, in the main window's left pane: the
// caption strip with the close box, the feed grid and, for a mix, the frame below it with the total
// box, the sum of the shares and the Export button, each where the form's layout puts it. While it
// shows, the ration window underneath is hidden; it shows again when this window goes. Clicks and
// the total box go to the form; its status texts go to the main window's status bar.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "feeds/copy_feed_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/pane_host.h"
#include "shell/qt/pane_window.h"

class CopyFeedWindowView : public PaneWindow, public CopyFeedView {
    Q_OBJECT
public:
    CopyFeedWindowView(CopyFeedForm& form, PaneHost& main);
    ~CopyFeedWindowView() override;

    // Null once the form has gone.
    GridView* FeedGrid() const { return grid_; }
    QGroupBox* Frame() const { return frame_; }
    QLineEdit* TotalBox() const { return total_; }
    QLineEdit* PercentBox() const { return percent_; }
    QLabel* UnitLabel() const { return unit_; }
    QLabel* PercentLabel() const { return percentLabel_; }
    QPushButton* ExportButton() const { return export_; }

    // FormView: shown in its pane over the ration window, laid out, the grid in the focus.
    void ShowForm() override;

    // CopyFeedView
    void FormChanged() override;
    void FormGone() override;
    CopyFeedSurroundings Surroundings() const override;
    void ShowStatus(const std::string& text) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CoverSiblings();
    void UncoverSiblings();
    void TotalBoxLeft();

    CopyFeedForm& form_;
    PaneHost& main_;
    GridView* grid_;
    QGroupBox* frame_;
    QLineEdit* total_;
    QLabel* unit_;
    QLineEdit* percent_;
    QLabel* percentLabel_;
    QPushButton* export_;
    // The windows of the pane this one covers while it shows.
    std::vector<QPointer<QWidget>> covered_;
    int laidOutHeight_ = -1;
    bool checkingTotal_ = false;
    ViewLink<CopyFeedForm> link_{form_, this};
};
