# Sourced by test.sh and the test scripts: each long step runs with a time
# bound, and whatever the script started is ended when it ends, however it
# ends (a failure, Ctrl+C, SIGTERM from a caller or a runner's timeout):
# SIGTERM to the step and every process below it, SIGKILL to what is left 10 s
# later. Nothing the tests start outlives them (tests/README.md).
# A script with an EXIT trap of its own calls end_running_steps from it.
# Steps stay in the script's process group, so Ctrl+C in a terminal reaches
# them as before and sudo can still ask for a password.
running_steps=()

# The pids of every process below the pid $1, read from /proc.
descendants() {
    local -A kids=()
    local stat line fields pid todo=("$1") out=()
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        read -ra fields <<<"${line##*) }"
        pid=${stat#/proc/}
        kids[${fields[1]}]+=" ${pid%/stat}"
    done
    while [ ${#todo[@]} -gt 0 ]; do
        pid=${todo[0]}
        todo=("${todo[@]:1}")
        for k in ${kids[$pid]:-}; do
            out+=("$k")
            todo+=("$k")
        done
    done
    echo "${out[*]}"
}

# True while the pid $1 runs (a process that has ended but is not reaped yet
# does not).
running() {
    local line
    read -r line 2>/dev/null <"/proc/$1/stat" || return 1
    line=${line##*) }
    [ "${line:0:1}" != Z ]
}

# Sleeps $1 seconds in the shell's own wait, which a signal interrupts (a
# foreground sleep would hold its trap back).
pause() {
    sleep "$1" &
    wait $! 2>/dev/null || kill $! 2>/dev/null
    return 0
}

# Ends the pids given and every process below them: SIGTERM, then SIGKILL to
# whatever still runs 10 s later.
end_trees() {
    local p polls left all=()
    for p in "$@"; do
        all+=("$p")
        read -ra left <<<"$(descendants "$p")"
        all+=("${left[@]}")
    done
    [ ${#all[@]} -gt 0 ] || return 0
    kill -TERM "${all[@]}" 2>/dev/null
    for ((polls = 0; polls < 50; polls++)); do
        left=()
        for p in "${all[@]}"; do running "$p" && left+=("$p"); done
        [ ${#left[@]} -gt 0 ] || return 0
        pause 0.2
    done
    for p in "${left[@]}"; do
        echo "$0: still running 10 s after SIGTERM, killed: $p $(tr '\0' ' ' </proc/"$p"/cmdline 2>/dev/null)" >&2
    done
    kill -KILL "${left[@]}" 2>/dev/null
    return 0
}

end_running_steps() {
    end_trees "${running_steps[@]}"
    running_steps=()
}

# On a signal: end what was started, then end this script by the same signal
# (its EXIT trap still runs), so that its caller sees how it ended.
end_by_signal() {
    echo "$0: $1; ending what it started" >&2
    end_running_steps
    trap - "$1"
    kill -s "$1" $$
}
trap end_running_steps EXIT
trap 'end_by_signal INT' INT
trap 'end_by_signal TERM' TERM
trap 'end_by_signal HUP' HUP

# bounded SECONDS WHAT COMMAND...: runs COMMAND and waits for it, at most
# SECONDS; its status, or 124 after telling that WHAT did not end in time.
# The command runs in the background, with SIGINT and SIGQUIT at their
# defaults (the shell would have them ignored there), and the wait is the
# shell's own: a signal to the script acts at once, not after the command.
bounded() {
    begin_step "$@"
    end_step "$2"
}

# Takes the pids given off the list of running steps.
forget_steps() {
    local kept=() g p gone
    for g in "${running_steps[@]}"; do
        gone=0
        for p in "$@"; do [ "$g" = "$p" ] && gone=1; done
        [ $gone -eq 1 ] || kept+=("$g")
    done
    running_steps=("${kept[@]}")
}

# begin_step SECONDS WHAT COMMAND...: starts COMMAND beside the script
# without waiting; end_step WHAT waits for it.
declare -A step_pid=() step_bound=() step_began=()
begin_step() {
    local what=$2
    step_bound[$what]=$1
    step_began[$what]=$SECONDS
    shift 2
    env --default-signal=INT,QUIT "$@" &
    step_pid[$what]=$!
    running_steps+=("${step_pid[$what]}")
}

# end_step WHAT: waits for the step WHAT that begin_step started until its
# bound, counted from its start, has passed; its status, or 124 after telling
# that it did not end in time. Polled (a fifth of a second at a time): the
# step may have ended long before, when bash's wait -n no longer sees it.
end_step() {
    local what=$1 pid=${step_pid[$1]} status=0
    while running "$pid"; do
        if [ $((SECONDS - step_began[$what])) -ge "${step_bound[$what]}" ]; then
            echo "$0: gave up on $what after ${step_bound[$what]} s: ended it" >&2
            end_trees "$pid"
            wait "$pid" 2>/dev/null
            forget_steps "$pid"
            return 124
        fi
        pause 0.2
    done
    wait "$pid" || status=$?
    forget_steps "$pid"
    return $status
}
