#!/usr/bin/env bash
# shellcheck disable=SC2317 # finish runs from a trap
# Runs one command on a desktop of its own: a virtual X server, a D-Bus session bus and, when asked, an AT-SPI bus,
# with a work folder; whatever it started ends with it (after success, failure or Ctrl-C).
# Usage: desktop-session.sh [OPTIONS] -- COMMAND [ARGUMENTS]
#   --name NAME        names the messages and the work folder, vexil-NAME.XXXXXX (default: desktop)
#   --screen WxHxD     the X server's screen (default 1280x800x24)
#   --program HOST     a copy of HOST's folder in the work folder; VEXIL_E2E_HOST names the copy
#   --sandbox SANDBOX  the sandbox backend, passed on as VEXIL_E2E_SANDBOX
#   --accessibility    an AT-SPI bus, and the tools the journeys' harness drives the window with
#   --tool TOOL        one more tool the command needs
#   --log FILE         the command's output also goes into FILE in the work folder
#   --figure-last      the work folder is told before the command and nothing after it: its last line stays last
# The command gets DISPLAY, DBUS_SESSION_BUS_ADDRESS and VEXIL_E2E_WORK (and XDG_RUNTIME_DIR with the AT-SPI
# bus). The work folder goes after a pass unless VEXIL_E2E_KEEP is set; after a failure it stays.
# Each run has its own X server, buses and folder, so several can run side by side.
set -euo pipefail

name=desktop screen=1280x800x24 host="" sandbox="" accessibility="" log="" figure_last=""
tools=(Xvfb dbus-daemon)
while [ $# -gt 0 ]; do
  case $1 in
    --name | --screen | --program | --sandbox | --tool | --log)
      [ $# -ge 2 ] || { echo "desktop-session: $1 needs a value" >&2; exit 2; } ;;&
    --name) name=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --program) host=$2; shift 2 ;;
    --sandbox) sandbox=$2; shift 2 ;;
    --tool) tools+=("$2"); shift 2 ;;
    --log) log=$2; shift 2 ;;
    --accessibility) accessibility=1; tools+=(dbus-send /usr/libexec/at-spi-bus-launcher xdotool); shift ;;
    --figure-last) figure_last=1; shift ;;
    --) shift; break ;;
    *) echo "desktop-session: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: desktop-session.sh [OPTIONS] -- COMMAND [ARGUMENTS]" >&2; exit 2; }

for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
# Debian's own interpreter: python3-pyatspi is installed for it, not for other pythons on PATH.
if [ -n "$accessibility" ]; then
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "$name: python3-pyatspi is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
fi
for program in ${host:+"$host"} ${sandbox:+"$sandbox"}; do
  [ -x "$program" ] || { echo "$name: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vexil-$name.XXXXXX")
servers=() # the X server and the session bus, in the order they started
launcher="" # the accessibility bus's launcher

# A process's descendants, deepest first.
descendants() {
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    descendants "$child"
    echo "$child"
  done
}

# True while one of the processes runs (a zombie has ended).
living() {
  local pid key value
  for pid in "$@"; do
    while read -r key value; do
      if [ "$key" = State: ]; then
        [ "${value:0:1}" = Z ] || return 0
        break
      fi
    done 2>/dev/null <"/proc/$pid/status"
  done
  return 1
}

# Ends the processes: asked first, killed after five seconds.
end_all() {
  [ $# -gt 0 ] || return 0
  kill -TERM "$@" 2>/dev/null
  for _ in $(seq 1 50); do
    living "$@" || return 0
    sleep 0.1
  done
  kill -KILL "$@" 2>/dev/null
}

# Ends what the run started, its X clients before the servers (a client that outlives its X server says so on the
# output, after the figure), then keeps or removes the work folder.
finish() {
  local code=$? pid index files clients=() others=()
  set +e
  trap '' INT TERM HUP
  # The clients: the launcher with its children, and whatever else carries this run's environment: the
  # accessibility registry, which leaves its parent, and anything the command left behind. Listed here, in this
  # shell, so neither it nor the search is among them.
  files=(/proc/[0-9]*/environ)
  [ -z "$launcher" ] || mapfile -t clients < <(descendants "$launcher"; echo "$launcher")
  mapfile -t -O "${#clients[@]}" clients < <(grep -lzxF "VEXIL_E2E_WORK=$work" "${files[@]}" 2>/dev/null |
    sed 's|^/proc/\([0-9]*\)/environ$|\1|')
  for pid in "${clients[@]}"; do
    [[ $pid == "$$" || " ${servers[*]} " == *" $pid "* ]] || others+=("$pid")
  done
  end_all ${others[@]+"${others[@]}"}
  for ((index = ${#servers[@]} - 1; index >= 0; index--)); do
    # Read before it ends: an ended parent's children move to init and out of sight.
    mapfile -t others < <(descendants "${servers[index]}")
    end_all "${others[@]}" "${servers[index]}"
  done
  wait 2>/dev/null
  if [ "$code" = 0 ] && [ -z "${VEXIL_E2E_KEEP:-}" ]; then
    rm -rf "$work"
  elif [ -z "$figure_last" ]; then
    echo "$name: the run's files (logs; screenshots and homes if any) are kept in $work (VEXIL_E2E_KEEP=1 keeps them after a pass)" >&2
  fi
  exit "$code"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

if [ -n "$figure_last" ]; then
  echo "$name: the run's files (logs; screenshots and homes if any) go to $work (kept after a failure or with VEXIL_E2E_KEEP=1)"
fi

if [ -n "$host" ]; then
  # The program's folder is its cores' folder too (config.json and tun.json beside xray and sing-box), and every
  # start tidies it: each run gets a copy of its own, so runs side by side never touch one another's cores.
  # Its files are copied; its folders (the application library's, large and only read) are linked.
  mkdir "$work/program"
  for entry in "$(dirname "$host")"/*; do
    if [ -d "$entry" ]; then ln -s "$entry" "$work/program/"; else cp -a "$entry" "$work/program/"; fi
  done
  VEXIL_E2E_HOST=$work/program/$(basename "$host")
  export VEXIL_E2E_HOST
fi
[ -z "$sandbox" ] || export VEXIL_E2E_SANDBOX=$sandbox
export VEXIL_E2E_WORK=$work

# Waits until FILE has a line while PID runs: false after 30 s, or once PID has ended without writing it.
wait_for_line() {
  for _ in $(seq 1 300); do
    grep -q . "$1" && return 0
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  grep -q . "$1"
}

# Xvfb takes a free display itself and writes its number once it accepts clients: runs started at the same moment
# never race for one, as xvfb-run -a's search does.
# A start that fails (its keymap compiler failing now and then while several servers start at once) is tried
# twice more before the run gives up.
for attempt in 1 2 3; do
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  wait_for_line "$work/display" "$xvfb" && break
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  echo "$name: the X server did not start (attempt $attempt of 3); its output:" >&2
  cat "$work/xvfb.log" >&2
  [ "$attempt" -lt 3 ] || exit 1
  sleep 1
done
servers+=("$xvfb")
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

# A session bus of its own: without one, libdbus autolaunches a bus by forking (under AddressSanitizer that child
# can deadlock in the allocator), and the accessibility bus is found through it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/session-bus" >"$work/session-bus.log" 2>&1 &
servers+=($!)
wait_for_line "$work/session-bus" "$!" ||
  { echo "$name: the session bus did not start; its output:" >&2; cat "$work/session-bus.log" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
export DBUS_SESSION_BUS_ADDRESS
unset DBUS_SESSION_BUS_PID DBUS_SESSION_BUS_WINDOWID DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE

if [ -n "$accessibility" ]; then
  # The accessibility bus's socket is named by display number in $XDG_RUNTIME_DIR (else ~/.cache): runs in other
  # network namespaces get the same display number, and the last launcher would take every run's new programs.
  export XDG_RUNTIME_DIR=$work/a11y-runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done
fi

status=0
if [ -n "$log" ]; then
  "$@" 2>&1 | tee "$work/$log" || status=$?
else
  "$@" || status=$?
fi
exit "$status"
