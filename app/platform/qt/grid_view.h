// The grid on screen: draws a Grid model and turns the user's mouse, keys, edits and drags into
// the model's calls, which raise the model's events. One painting routine serves the screen, the
// printer (RenderGrid) and the grid's picture (GridPicture); it paints a cell's selection and
// read-only look from the cell's role, never from the widget's own selection state.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <memory>

#include "platform/grid.h"

class QPainter;

// A colour value (plain or system) as Qt paints it; system colours come from the palette.
QColor ResolveColor(PackedColor color, const QPalette& palette);
// The Qt alignment flags of a grid alignment (GridAlign); the general one as left and top.
int QtAlignment(int align);
QFont GridQFont(const GridFont& font);

// Text measures from the screen fonts; main() makes them every grid's default.
class QtGridMetrics : public GridMetrics {
public:
    int TextWidth(const std::string& text, const GridFont& font) const override;
    int LineHeight(const GridFont& font) const override;
};

// Cell pictures and the drag pointer by image number. Until the main window registers its image
// list, 29 (drop-down arrow), 30 (drag hand), 32 (checked) and 33 (unchecked) are drawn here.
void SetGridImage(int number, const QPixmap& image);
QPixmap GridImage(int number);

// The grid's size in pixels when drawn whole: every shown row and column, nothing scrolled.
QSize GridPixelSize(const Grid& grid);
// Draws rows firstRow..lastRow (-1: to the end) of the whole grid at `origin`, for printing: all
// shown columns, no selection highlight, no focus. The painter's scale maps screen pixels to the
// device; the caller sets it for a printer.
void RenderGrid(QPainter& painter, const Grid& grid, QPoint origin, int firstRow = 0, int lastRow = -1);
// A picture of the whole grid, not only the part in view.
QImage GridPicture(const Grid& grid);

class GridView : public QAbstractScrollArea, private GridObserver {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);               // with a model of its own
    explicit GridView(Grid& model, QWidget* parent = nullptr);  // showing a model owned elsewhere
    ~GridView() override;

    Grid& Model() { return *model_; }
    const Grid& Model() const { return *model_; }
    // The model shown elsewhere is about to go while this view lives on (a window's form unloads
    // and its widget is deleted later): from now on the view shows an empty grid of its own and
    // never touches that model again.
    void DropModel();

    // Where a cell shows in the viewport (its merged range, as far as it is in view).
    QRect CellRect(int row, int col) const;
    // The cell under a viewport point; false outside the cells.
    bool HitTest(QPoint pos, int& row, int& col) const;
    // The open editor, or null.
    QWidget* Editor() const { return editor_; }
    // Runs the drag once the model's OLEStartDrag allowed it; tests replace it. The default
    // runs a Qt drag and answers the effect the drop chose.
    std::function<int(int allowedEffects)> DragExecutor;
    // A drag from any grid of the program carries this format; other drops are refused.
    static const char* DragMimeType();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Init();
    void GridChanged() override;
    void GridEditorOpened() override;
    void GridEditorClosed() override;
    void GridEditTextSet() override;
    void GridEditRefused() override;
    void GridDragStarted(int allowedEffects) override;
    void GridFocusRequested() override;
    void GridScrolled() override;

    void ScheduleSync();
    void Sync();
    void PlaceEditor();
    void DropEditor();
    bool EditorHasFocus() const;
    // The open editor lost the focus to another control: it is taken on a later turn of the event
    // loop, once no mouse button is down, unless an edit of the grid was tried meanwhile (`tries`:
    // the grid's EditTries when the focus left).
    void TakeAfterFocusLeft(int tries);
    int RunQtDrag(int allowedEffects);
    float TwipsX(int x) const;
    float TwipsY(int y) const;
    // Runs a model call from a widget event under the Qt guard (platform/qt/event_guard.h): an
    // error goes to a box with the program's title, never out of the event loop.
    template <class F>
    void Guarded(F&& f);

    std::unique_ptr<Grid> owned_;
    Grid* model_;
    QWidget* editor_ = nullptr;
    QWidget* editorFocus_ = nullptr;  // the part of the editor that takes the keys
    int editKeyDown_ = 0;             // a key pressed in the editor, until it is released
    bool forwardingKey_ = false;
    // A list editor opened by a mouse press shows its list once the button is up: shown at the
    // press, the release would land on the list and choose at once.
    bool listOnRelease_ = false;
    // The last press was stopped by an editor of another grid that its take refused.
    bool pressRefused_ = false;
    bool syncPending_ = false;
    bool syncing_ = false;
    bool lastVisible_ = true;
    bool focusWhenShown_ = false;
    int lastDragRow_ = -1, lastDragCol_ = -1;
    QPoint pressPos_;  // where the last press went down (viewport pixels)
};
