// The animal window's Qt widget: the four frames with their grid views, OK and Cancel, the legend
// beside the growth targets and the status bar, placed where AnimalForm's layout puts them, under a
// caption strip whose close button is the window's close box. It hands every click to the form.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "inputs/animal_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/window_views.h"

class AnimalWindow : public QWidget, public FormView, public AnimalView {
    Q_OBJECT
public:
    AnimalWindow(AnimalForm& form, QWidget* parent);
    ~AnimalWindow() override;

    AnimalForm& Form() { return form_; }
    GridView* GridOf(int index) const { return grids_[std::size_t(index)]; }
    QGroupBox* FrameOf(int index) const { return frames_[std::size_t(index)]; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QToolButton* CloseButton() const { return close_; }
    QLabel* Legend() const { return legend_; }
    QLabel* StatusPanel() const { return status_; }

    // FormView: the form's texts and places, then shown.
    void ShowForm() override;
    // AnimalView
    AnimalSurroundings Surroundings() const override;
    void FormChanged() override;
    void FormGoing() override;

private:
    void Sync();

    AnimalForm& form_;
    QLabel* caption_;
    QToolButton* close_;
    QScrollArea* scroll_;
    QWidget* body_;
    std::array<QGroupBox*, 4> frames_{};
    std::array<GridView*, 4> grids_{};
    QPushButton* ok_;
    QPushButton* cancel_;
    QLabel* legend_;
    QLabel* status_;
    bool syncing_ = false;
    // The form unloaded: the widget waits to be deleted and touches it no more.
    bool formGone_ = false;
};
