// The wait for the window manager: a window shown as soon as the wait has said the manager is up
// is managed by it, however far into its start-up the manager was when it was asked.
#include <signal.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "display_servers.h"
#include "onscreen_support.h"
#include "scoped_environment.h"

namespace {

// A display of a test's own, with its window manager; the manager let go on when it is stopped.
struct HeldDisplay {
    pid_t server = -1;
    pid_t manager = -1;
    ~HeldDisplay() {
        if (manager > 0) {
            ::kill(manager, SIGCONT);
            displayservers::Stop(manager);
        }
        displayservers::Stop(server);
    }
};

// The window a window names under a property of type WINDOW, or none.
xcb_window_t NamedWindow(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t named = XCB_WINDOW_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        std::memcpy(&named, xcb_get_property_value(reply), 4);
    std::free(reply);
    return named;
}

bool HasProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 1), nullptr);
    const bool has = reply && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    return has;
}

}  // namespace

// openbox names its window on the root as soon as it has taken the display, and is held (stopped)
// right then, the rest of its start-up still to come. A window mapped once the wait says the
// manager is up gets its frame (the manager sets its WM_STATE) when the manager goes on.
TEST(WindowManagerOnScreen, AWindowMappedOnceTheManagerIsSaidUpIsManagedThoughTheManagerWasSlowToStart) {
    using namespace displayservers;
    HeldDisplay held;
    int display = -1;
    held.server = StartServer(display);
    ASSERT_GT(held.server, 0) << "no X server for the test's own display";
    ScopedEnvironment environment;
    environment.Set("DISPLAY", ":" + std::to_string(display));
    held.manager = StartWindowManager();
    ASSERT_GT(held.manager, 0) << "openbox did not start";

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t check = displaywait::InternAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t wmState = displaywait::InternAtom(c, "WM_STATE");
    // Asked without a pause, so that the manager is held as close as can be to the moment it took
    // the display.
    QElapsedTimer clock;
    clock.start();
    while (NamedWindow(c, root, check) == XCB_WINDOW_NONE && Running(held.manager) &&
           clock.elapsed() < onscreen::kPatienceMs) {
    }
    ASSERT_NE(NamedWindow(c, root, check), XCB_WINDOW_NONE) << "openbox did not take the display";
    ASSERT_EQ(::kill(held.manager, SIGSTOP), 0);

    // While it is held the wait may say it is up only if it has come to its event loop already.
    const bool upWhileHeld = displaywait::WindowManagerUp(1000);
    if (!upWhileHeld) {
        ::kill(held.manager, SIGCONT);
        ASSERT_TRUE(displaywait::WindowManagerUp()) << "openbox did not come to its event loop";
    }
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(c, window);
    // The server has the map request before the manager goes on.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (upWhileHeld) ::kill(held.manager, SIGCONT);

    EXPECT_TRUE(onscreen::WaitFor([&] { return HasProperty(c, window, wmState); }))
        << "the window manager never managed the window mapped once the wait said it was up"
        << (upWhileHeld ? " (while it was held)" : "");
    xcb_disconnect(c);
}
