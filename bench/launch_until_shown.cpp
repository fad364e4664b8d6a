// Starts a program under the X server in DISPLAY and ends it as soon as its
// first top-level window has been mapped and then drawn into, so that the
// whole run, timed from outside (hyperfine), is the program's time from
// launch to its first window on the screen. Nothing in the program changes.
// The launcher stands in for the window manager: it takes the program's map
// and configure requests, puts a watch of the X Damage extension on the
// window and only then maps it, so no drawing can come before the watch.
// The drawing is the first DamageNotify on the mapped window (a Qt window
// has no background of its own for the server to paint, so that is the
// program's own first frame).
//
//   launch_until_shown PROGRAM [ARGUMENTS...]
//
// Prints "mapped M ms, painted P ms" (from launch) to standard error, and
// appends "PROGRAM M P" to the file named by LAUNCH_UNTIL_SHOWN_LOG when it
// is set (hyperfine discards the output); exits 1 when the program ends
// first or nothing is drawn within 60 seconds.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int Fail(const char* message, pid_t child = 0)
{
    std::fprintf(stderr, "launch_until_shown: %s\n", message);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

}

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: launch_until_shown PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return Fail("cannot open the display");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present)
        return Fail("the X server has no Damage extension");
    std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
        xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr), &std::free);
    if (!version)
        return Fail("the Damage extension does not answer");

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    // Checked, so that the selection is in force before the program starts
    // (it fails when another window manager runs).
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask)),
            &std::free);
        error)
        return Fail("cannot watch the root window");

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0)
        return Fail("cannot start the program");

    std::set<xcb_window_t> windows; // top-level windows with a damage watch
    xcb_window_t mappedWindow = XCB_NONE;
    double mappedAt = 0;
    pollfd input{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                return Fail("lost the display", child);
            if (waitpid(child, nullptr, WNOHANG) == child)
                return Fail("the program ended before its window was drawn");
            if (MillisecondsSince(start) > 60000)
                return Fail("no window drawn within 60 seconds", child);
            poll(&input, 1, 50);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_REQUEST) {
            const auto* request = reinterpret_cast<xcb_map_request_event_t*>(event);
            if (windows.insert(request->window).second)
                xcb_damage_create(connection, xcb_generate_id(connection), request->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_map_window(connection, request->window);
            xcb_flush(connection);
        } else if (type == XCB_CONFIGURE_REQUEST) {
            // Granted as asked; the values follow the mask's bits in order.
            const auto* request = reinterpret_cast<xcb_configure_request_event_t*>(event);
            const uint32_t all[] = {uint32_t(request->x), uint32_t(request->y), request->width, request->height,
                                    request->border_width, request->sibling, request->stack_mode};
            uint32_t values[7];
            int count = 0;
            for (int bit = 0; bit < 7; ++bit) {
                if (request->value_mask & (1u << bit))
                    values[count++] = all[bit];
            }
            xcb_configure_window(connection, request->window, request->value_mask & 0x7f, values);
            xcb_flush(connection);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (mappedWindow == XCB_NONE && windows.count(mapped->window)) {
                mappedWindow = mapped->window;
                mappedAt = MillisecondsSince(start);
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (mappedWindow != XCB_NONE && drawn->drawable == mappedWindow) {
                const double paintedAt = MillisecondsSince(start);
                std::free(event);
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
                std::fprintf(stderr, "mapped %.1f ms, painted %.1f ms\n", mappedAt, paintedAt);
                if (const char* log = std::getenv("LAUNCH_UNTIL_SHOWN_LOG")) {
                    if (FILE* file = std::fopen(log, "a")) {
                        const char* slash = std::strrchr(argv[1], '/');
                        std::fprintf(file, "%s %.2f %.2f\n", slash ? slash + 1 : argv[1], mappedAt, paintedAt);
                        std::fclose(file);
                    }
                }
                xcb_disconnect(connection);
                return 0;
            }
        }
        std::free(event);
    }
}
