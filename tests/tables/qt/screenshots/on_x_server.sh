#!/bin/sh
# Runs the screenshot program given on a virtual X screen of its own (1600 x 1000) with a window
# manager, as a user's desktop shows the program. Where no X server can start, says so and skips.
#
# The display is had as the on-screen tests have theirs (tests/onscreen/display_servers.h): Xvfb on
# the first number whose socket and lock file are both absent. The X server takes the number's lock
# before it opens its socket, so of two servers started side by side on one number one ends at once
# and the next number is tried; the display is this script's only once its server holds the lock
# and has its socket. Every step has a time limit, and a display that does not answer, or on which
# the window manager does not come up, is given up and another one started, a few times at most.
program="$1"
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Skipped: Xvfb is not installed, so no X server can start here; no screenshots were taken."
    exit 77
fi
work=$(mktemp -d)
server=""
wm=""
display=""
# Each wait below ends as soon as what it waits for is there; its limit (a minute, or
# ON_X_SERVER_PATIENCE seconds) is for a machine busy with other work. A single call to the server
# that has not answered within a sixth of that (2 s at least) is given up.
patience=${ON_X_SERVER_PATIENCE:-60}
ask=$((patience / 6))
[ $ask -ge 2 ] || ask=2
attempts=3
mark=_KESTROVA_WM_STARTED

# The process that holds display $1's lock file (which holds it as decimal text), or nothing.
holder() {
    h=""
    read -r h 2>/dev/null <"/tmp/.X$1-lock"
    echo "$h"
}

# Ends a process of this script: asked first, by force if it has not ended within a few seconds.
stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || return 0
    i=0
    while kill -0 "$1" 2>/dev/null && [ $i -lt 50 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

stop_display() {
    stop "$wm"
    wm=""
    if [ -n "$server" ]; then
        stop "$server"
        # A server ended by force leaves its lock and socket behind: the number is freed for others.
        if [ "$(holder "$display")" = "$server" ]; then
            rm -f "/tmp/.X$display-lock" "/tmp/.X11-unix/X$display"
        fi
        server=""
    fi
}
trap 'stop_display; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# Xvfb on the first free display number from 140, as the on-screen tests choose theirs; sets
# `server` and `display`, or says why not.
start_server() {
    n=140
    while [ $n -lt 400 ]; do
        if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then
            n=$((n + 1))
            continue
        fi
        # Without -noreset the server starts over whenever its last client leaves (the check that
        # it answers, a wait's xprop), and turns away a client that comes meanwhile (openbox).
        Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        server=$!
        display=$n
        deadline=$(($(date +%s) + patience))
        while kill -0 $server 2>/dev/null; do
            if [ -S "/tmp/.X11-unix/X$n" ] && [ "$(holder $n)" = "$server" ]; then
                return 0
            fi
            if [ "$(date +%s)" -ge $deadline ]; then
                echo "The X server Xvfb did not open display :$n within $patience s."
                return 1
            fi
            sleep 0.05
        done
        # Ended before it had the display: most often another server took the number a moment
        # earlier, so the next number is tried.
        wait $server 2>/dev/null
        server=""
        n=$((n + 1))
    done
    echo "No display number from 140 to 399 was free for the X server Xvfb."
    return 1
}

# The server, then openbox on it, marked once it reads its events; says why not.
start_display() {
    start_server || return 1
    started=yes
    DISPLAY=":$display"
    export DISPLAY
    if ! timeout -k 2 $ask xprop -root >/dev/null 2>&1; then
        echo "The X server on display :$display did not answer within $ask s."
        return 1
    fi
    command -v openbox >/dev/null 2>&1 || return 0
    # openbox names its window on the root as soon as it has taken the screen, but reads no events
    # until the rest of its start-up is done, and a window mapped in that time can stay unmapped
    # until some later event wakes openbox. It runs its start-up command just before it reads
    # events: the program's windows shown once the command has marked the root get their frames
    # (see tests/fixtures/display_waits.h).
    openbox --sm-disable --startup "timeout -k 2 $ask xprop -root -f $mark 32c -set $mark 1" \
        >"$work/openbox.log" 2>&1 &
    wm=$!
    deadline=$(($(date +%s) + patience))
    until timeout -k 2 $ask xprop -root $mark 2>/dev/null | grep -q "= 1"; do
        if ! kill -0 $wm 2>/dev/null; then
            wait $wm
            echo "The window manager (openbox) did not take the screen :$display: it ended with status $?."
            return 1
        fi
        if [ "$(date +%s)" -ge $deadline ]; then
            echo "The window manager (openbox) did not take the screen :$display within $patience s."
            return 1
        fi
        sleep 0.1
    done
}

started=""
attempt=1
until start_display >"$work/why" 2>&1; do
    cat "$work/why"
    for log in xvfb openbox; do
        if [ -s "$work/$log.log" ]; then
            echo "$log's output:"
            cat "$work/$log.log"
        fi
    done
    stop_display
    rm -f "$work/xvfb.log" "$work/openbox.log"
    if [ $attempt -ge $attempts ]; then
        if [ -z "$started" ]; then
            echo "Skipped: the X server Xvfb did not start in $attempts attempts; no screenshots were taken."
            exit 77
        fi
        echo "No display came up in $attempts attempts; no screenshots were taken."
        exit 1
    fi
    attempt=$((attempt + 1))
    echo "Starting another display (attempt $attempt of $attempts)."
done
if [ -z "$wm" ]; then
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
