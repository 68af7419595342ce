#!/bin/sh
# Runs the screenshot program given on a virtual X screen of its own (1600 x 1000) with a window
# manager, as a user's desktop shows the program. Where no X server can start, says so and skips.
program="$1"
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Skipped: Xvfb is not installed, so no X server can start here; no screenshots were taken."
    exit 77
fi
work=$(mktemp -d)
trap 'kill $wm $server 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
# Each wait below ends as soon as what it waits for is there; its limit (a minute) is for a
# machine busy with other work.
tries=0
while [ ! -s "$work/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 $server 2>/dev/null; then
        echo "Skipped: the X server Xvfb did not start; no screenshots were taken."
        cat "$work/xvfb.log"
        exit 77
    fi
    sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
if command -v openbox >/dev/null 2>&1; then
    # openbox names its window on the root as soon as it has taken the screen, but reads no events
    # until the rest of its start-up is done, and a window mapped in that time can stay unmapped
    # until some later event wakes openbox. It runs its start-up command just before it reads
    # events: the program's windows shown once the command has marked the root get their frames
    # (see tests/fixtures/display_waits.h).
    mark=_KESTROVA_WM_STARTED
    openbox --sm-disable --startup "xprop -root -f $mark 32c -set $mark 1" >"$work/openbox.log" 2>&1 &
    wm=$!
    tries=0
    until xprop -root $mark 2>/dev/null | grep -q "= 1"; do
        tries=$((tries + 1))
        if [ $tries -gt 600 ] || ! kill -0 $wm 2>/dev/null; then
            echo "The window manager (openbox) did not take the screen."
            if ! kill -0 $wm 2>/dev/null; then
                wait $wm
                echo "openbox ended with status $?"
            fi
            cat "$work/openbox.log"
            exit 1
        fi
        sleep 0.1
    done
else
    echo "No window manager (openbox) here: the windows have no frames."
fi
# The sanitizer build: the X keyboard library reads an atom's name with strndup past its end, which
# the strict string checks take for an overflow, and the desktop's libraries keep some memory to the
# end; those are let pass, every other check stays on.
if [ -n "$ASAN_OPTIONS" ]; then
    ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    LSAN_OPTIONS="suppressions=$(dirname "$0")/../../../fixtures/x_libraries.supp:print_suppressions=0"
    export ASAN_OPTIONS LSAN_OPTIONS
fi
QT_QPA_PLATFORM=xcb "$program"
