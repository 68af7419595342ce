#!/bin/sh
# The start of the screenshot programs' display (on_x_server.sh) when the window manager or a call
# to the server misbehaves: a display on which openbox does not come up is started again, a call
# that never answers is given up at its limit, and every server started is ended, its lock file and
# socket with it, whether or not a display came up.
script="$(cd "$(dirname "$0")" && pwd)/on_x_server.sh"
for tool in Xvfb openbox xprop; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed here."
        exit 77
    fi
done
real_xvfb=$(command -v Xvfb)
real_openbox=$(command -v openbox)
real_xprop=$(command -v xprop)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
failures=0
fail() {
    echo "FAILED ($case): $*"
    failures=$((failures + 1))
}

# Every server the script starts is noted with its display; the fakes below count their calls.
cat >"$fake/Xvfb" <<EOF
#!/bin/sh
echo "\$\$ \$1" >>"$fake/servers"
exec "$real_xvfb" "\$@"
EOF
cat >"$fake/count" <<EOF
#!/bin/sh
n=\$((\$(cat "$fake/\$1.calls" 2>/dev/null || echo 0) + 1))
echo \$n >"$fake/\$1.calls"
echo \$n
EOF
# The program run on the display says where it ran, and ends with a status of its own.
cat >"$fake/program" <<'EOF'
#!/bin/sh
echo "program ran on $DISPLAY"
exit 3
EOF
chmod +x "$fake/Xvfb" "$fake/count" "$fake/program"

# Runs the script with the fakes of the case (openbox and xprop as given, else the real ones).
run() {
    rm -f "$fake/servers" "$fake"/*.calls "$fake/openbox" "$fake/xprop"
    [ -n "$1" ] && printf '#!/bin/sh\n%s\nexec "%s" "$@"\n' "$1" "$real_openbox" >"$fake/openbox"
    [ -n "$2" ] && printf '#!/bin/sh\n%s\nexec "%s" "$@"\n' "$2" "$real_xprop" >"$fake/xprop"
    chmod +x "$fake"/openbox "$fake"/xprop 2>/dev/null
    begin=$(date +%s)
    PATH="$fake:$PATH" ON_X_SERVER_PATIENCE=6 timeout -k 5 120 "$script" "$fake/program" >"$fake/out" 2>&1
    status=$?
    took=$(($(date +%s) - begin))
    echo "--- $case: status $status in $took s"
    cat "$fake/out"
}

expect_output() {
    grep -q "$1" "$fake/out" || fail "the output does not say \"$1\""
}

# The displays the script started, by the attempts it says it made: one more server each. A server
# that lost its number to another test's start a moment earlier ends at once and the script takes
# the next number, so more servers than displays may have been started.
displays_started() {
    started=$(wc -l <"$fake/servers" 2>/dev/null || echo 0)
    [ "$started" -ge "$1" ] || fail "$started servers started, $1 at least expected"
    [ "$1" -ge 2 ] && expect_output "attempt $1 of 3"
    [ "$1" -lt 3 ] && grep -q "attempt $(($1 + 1)) of 3" "$fake/out" && fail "more than $1 attempts"
    return 0
}

# No server the script started still runs or holds a lock file, and none left its socket.
nothing_left() {
    while read -r pid display; do
        n=${display#:}
        holder=""
        read -r holder 2>/dev/null <"/tmp/.X$n-lock"
        kill -0 "$pid" 2>/dev/null && fail "the server $pid of display $display still runs"
        [ "$holder" = "$pid" ] && fail "the lock file of display $display is left behind"
        [ -z "$holder" ] && [ -e "/tmp/.X11-unix/X$n" ] && fail "the socket of display $display is left behind"
    done <"$fake/servers"
}

case="openbox ends at once on the first display"
run "[ \$(\"$fake/count\" openbox) -gt 1 ] || exit 1" ""
[ $status -eq 3 ] || fail "status $status, the program's 3 expected"
expect_output "program ran on :"
displays_started 2
nothing_left

# The query of the wait for openbox's mark that never answers is the one seen hanging.
case="a call of the wait for openbox never answers"
run "" "[ \"\$*\" = \"-root _KESTROVA_WM_STARTED\" ] && [ \$(\"$fake/count\" query) -eq 1 ] && exec sleep 600"
[ $status -eq 3 ] || fail "status $status, the program's 3 expected"
[ "$took" -lt 60 ] || fail "the start took $took s"
expect_output "program ran on :"
displays_started 1
nothing_left

# openbox stops the first server, which then answers nothing and must be ended by force.
case="openbox never comes up, and the first server stops answering"
run "[ \$(\"$fake/count\" openbox) -eq 1 ] && kill -STOP \$(cut -d' ' -f1 \"$fake/servers\"); exit 1" ""
[ $status -eq 1 ] || fail "status $status, 1 expected"
expect_output "No display came up in 3 attempts"
grep -q "program ran" "$fake/out" && fail "the program ran"
displays_started 3
nothing_left

[ $failures -eq 0 ] && echo "All cases passed."
[ $failures -eq 0 ]
