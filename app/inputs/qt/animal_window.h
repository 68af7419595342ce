// The animal window's Qt widget: the four frames with their grid views, OK and Cancel, the legend
// beside the growth targets and the status line, placed where AnimalForm's layout puts them, under
// the caption strip whose close button is the window's close box. It hands every click to the form.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <array>

#include "inputs/animal_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/pane_host.h"
#include "shell/qt/pane_window.h"

class AnimalWindowView : public PaneWindow, public AnimalView {
    Q_OBJECT
public:
    AnimalWindowView(AnimalForm& form, PaneHost& main);

    AnimalForm& Form() { return form_; }
    // Null once the form has gone.
    GridView* GridOf(int index) const { return grids_[std::size_t(index)]; }
    QGroupBox* FrameOf(int index) const { return frames_[std::size_t(index)]; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* Legend() const { return legend_; }

    // FormView: the form's texts and places, then shown.
    void ShowForm() override;
    // AnimalView
    AnimalSurroundings Surroundings() const override;
    void FormChanged() override;
    void FormGone() override;

private:
    void Sync();

    AnimalForm& form_;
    QScrollArea* scroll_;
    QWidget* body_;
    std::array<QGroupBox*, 4> frames_{};
    std::array<GridView*, 4> grids_{};
    QPushButton* ok_;
    QPushButton* cancel_;
    QLabel* legend_;
    bool syncing_ = false;
    ViewLink<AnimalForm> link_{form_, this};
};
