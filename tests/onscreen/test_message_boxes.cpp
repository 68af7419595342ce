// Message boxes as the window manager frames them: the Qt boxes themselves (not the test's script),
// each wide enough that its frame shows its whole title, the optimiser's outcome box first among
// them; pictured for a look.
#include <xcb/xcb.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "model/model_runs.h"
#include "onscreen_program.h"
#include "onscreen_ration.h"
#include "platform/qt/qt_ui_services.h"

namespace {

// What a message box showed: its title, the width of its frame and the room its title needs there.
struct FramedBox {
    std::string title;
    int frameWidth = 0;
    int titleNeeds = 0;
};

// A top-level window's frame as the window manager put it on the screen: its whole width and the
// height of its title bar.
struct ManagersFrame {
    int width = 0;
    int bar = 0;
};

// The X server asked on a connection of its own, afresh each time. A widget's frameGeometry() keeps
// the frame margins it was told at its last move or resize, and when that comes before the window
// manager has framed the window it stays without a frame for good: only the server's answer says
// what the window manager did.
class XServerAnswers {
    template <typename T>
    using Reply = std::unique_ptr<T, decltype(&std::free)>;

public:
    XServerAnswers() : connection_(xcb_connect(nullptr, nullptr), xcb_disconnect) {
        const char name[] = "_NET_FRAME_EXTENTS";
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0, std::strlen(name), name), nullptr),
            std::free);
        if (reply) frameExtents_ = reply->atom;
    }

    // The frame of a window once it shows with a title bar: the window manager's extents of it
    // (left, right, top, bottom) around the window's own width.
    std::optional<ManagersFrame> FrameOf(WId id) const {
        xcb_connection_t* c = connection_.get();
        const auto window = static_cast<xcb_window_t>(id);
        if (xcb_connection_has_error(c) || frameExtents_ == XCB_ATOM_NONE) return std::nullopt;
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
        const Reply<xcb_get_property_reply_t> extents(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, frameExtents_, XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr),
            std::free);
        if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16)
            return std::nullopt;
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), std::free);
        if (!geometry || sides[2] == 0) return std::nullopt;
        return ManagersFrame{static_cast<int>(sides[0] + geometry->width + sides[1]),
                             static_cast<int>(sides[2])};
    }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
};

// Looks at the next Qt message box once the window manager has framed it, takes a picture of the
// screen and clicks its first button. The frame's title bar holds the title beside the window's
// icon and its iconify, maximise and close buttons, each about as wide as the bar is high; the
// title is measured in a bold face of the box's font, as title bars show it.
class MessageBoxLook {
public:
    explicit MessageBoxLook(std::string picture) : picture_(std::move(picture)) {
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Tick(); });
        poll_.start();
    }
    bool Done() const { return done_ && !QApplication::activeModalWidget(); }
    const FramedBox& Seen() const { return seen_; }

private:
    void Tick() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || looking_) return;
        looking_ = true;
        poll_.stop();
        std::optional<ManagersFrame> frame;
        EXPECT_TRUE(
            onscreen::WaitFor([&] { return (frame = server_.FrameOf(box->winId())).has_value(); }, 20000))
            << "the window manager did not frame the box";
        onscreen::WaitFor([box] { return box->windowHandle()->isExposed(); }, 20000);
        onscreen::Shot(picture_);
        QFont bold = box->font();
        bold.setBold(true);
        const ManagersFrame seen = frame.value_or(ManagersFrame{});
        seen_ = {box->windowTitle().toStdString(), seen.width,
                 QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 4 * seen.bar};
        onscreen::Click(box->buttons().front());
        done_ = true;
    }

    std::string picture_;
    XServerAnswers server_;
    QTimer poll_;
    bool looking_ = false;
    bool done_ = false;
    FramedBox seen_;
};

// The program's boxes come from Qt for as long as it lives; the script's come back after.
class QtBoxes {
public:
    explicit QtBoxes(ui::UIServices& script) : script_(script) { ui::SetUI(&qt_); }
    ~QtBoxes() { ui::SetUI(&script_); }
    QtBoxes(const QtBoxes&) = delete;
    QtBoxes& operator=(const QtBoxes&) = delete;
    ui::QtUIServices& Qt() { return qt_; }

private:
    ui::UIServices& script_;
    ui::QtUIServices qt_;
};

TEST_F(OnScreen, TheOptimisersOutcomeBoxShowsItsWholeTitle) {
    NewSession();
    ASSERT_NO_FATAL_FAILURE(onscreen::Fill(g::RationBank, fixtures::LactatingCowRation()));
    DoCalc(g::RationBank);
    g::Forms.BroadcastRefresh(winkey::kMain);
    onscreen::ChooseFromMenuBar(window, {"Action", "Optimize"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kDialog) != nullptr; }, 20000))
        << "no optimiser";
    QPushButton* ok = nullptr;
    for (QPushButton* button : Shown(winkey::kDialog)->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().remove('&') == "OK") ok = button;
    ASSERT_NE(ok, nullptr);

    QtBoxes boxes(ui);
    MessageBoxLook look("outcome");
    onscreen::Click(ok);
    ASSERT_TRUE(onscreen::WaitFor([&] { return look.Done(); }, 60000)) << "no outcome box";
    EXPECT_EQ(look.Seen().title, "Calculation finished successfully.");
    EXPECT_GE(look.Seen().frameWidth, look.Seen().titleNeeds);
}

// Any box: a long title over a short text, and a text longer than its title (which keeps the width
// its text gives it).
TEST_F(OnScreen, AMessageBoxIsWideEnoughForItsTitle) {
    const struct {
        const char* picture;
        std::string title, prompt;
    } cases[] = {
        {"infeasible", "Infeasible Constraints", "CP"},
        {"long-title",
         "The ration could not be saved because the folder it was to be written to is read-only",
         "Saved nowhere."},
        {"long-text", "Note", std::string(120, 'x')},
    };
    QtBoxes boxes(ui);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        MessageBoxLook look(c.picture);
        boxes.Qt().MsgBox(c.prompt, ui::MsgOKOnly | ui::MsgInformation, c.title);
        ASSERT_TRUE(onscreen::WaitFor([&] { return look.Done(); }, 60000)) << "the box did not show";
        EXPECT_EQ(look.Seen().title, c.title);
        EXPECT_GE(look.Seen().frameWidth, look.Seen().titleNeeds);
    }
}

}  // namespace
