# Sourced by the scripts that try something while every core is busy: `start_load N` starts N busy
# loops, `stop_load` ends them (the caller traps it at its exit).
busy=""
start_load() {
    i=0
    while [ "$i" -lt "$1" ]; do
        sh -c 'while :; do :; done' &
        busy="$busy $!"
        i=$((i + 1))
    done
}
stop_load() {
    for pid in $busy; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
