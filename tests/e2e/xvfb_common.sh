# Sourced first by the e2e scripts that run the game in a real X window (Xvfb), with no
# arguments of its own: it reads the script's, $1 the executable, $2 the assets folder and $3
# the output folder (made here).
# Provides:
#   require_tools <tool...>  a missing tool skips the test (a SKIP line, exit 0)
#   in_xvfb <tool...>        the first time through, checks xvfb-run and the tools and runs the
#                            script again inside a fresh 1280x1024 X server; inside, x_session
#   x_session                the X driver, the libdbus leak suppression, $work (a scratch folder
#                            removed at exit) and $log (the game's output, empty)
#   fail <message>           prints the message and $log, stops the game ($pid) and exits 1;
#                            a caller may set fail_label first (default "FAIL")
#   wait_for <text> <tenths> waits for a log line while the game ($pid) runs
#   find_window              sets $window to the game's window, once it is there
#   focus_window             gives that window the keyboard
#   wait_exit <tenths> <why> waits for the game to end by itself, and to end well
#   quit                     ends the game by SIGTERM, as a desktop does, and clears $pid
# The caller starts the game itself, its output going to $log, and sets pid=$! at once.
set -u
exe="$1"
assets="$2"
outdir="$3"
mkdir -p "$outdir"
script_args=("$@")
pid=""

require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
  done
}

in_xvfb() {
  if [ -z "${PLAY_INSIDE_X:-}" ]; then
    require_tools xvfb-run "$@"
    PLAY_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "${script_args[@]}"
  fi
  x_session
}

x_session() {
  # Inside X the game must use it, whatever driver the test run chose for headless programs.
  export SDL_VIDEODRIVER=x11
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  # The X11 session's D-Bus library keeps a buffer to the end; that is no leak of ours.
  echo "leak:libdbus-1.so" >"$work/lsan.supp"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
  log="$work/snipfall.log"
  : >"$log"
}

fail() {
  echo "${fail_label:-FAIL}: $*"
  echo "--- snipfall output:"
  cat "$log"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

wait_for() {  # wait_for <log fragment> <tenths of a second>
  for _ in $(seq 1 "$2"); do
    grep -qF "$1" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || fail "snipfall ended while waiting for \"$1\""
    sleep 0.1
  done
  fail "no \"$1\" within $(($2 / 10)) s"
}

# Polled rather than `xdotool search --sync`, which would wait for ever on a game that never
# opens its window.
find_window() {
  window=""
  for _ in $(seq 1 600); do
    window="$(xdotool search --name '^Snipfall$' 2>/dev/null | head -1)"
    [ -n "$window" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "snipfall ended before its window came up"
    sleep 0.1
  done
  fail "no window named 'Snipfall'"
}

focus_window() {
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate "$window" 2>/dev/null
}

wait_exit() {  # wait_exit <tenths of a second> <what it ends on, for the message>
  for _ in $(seq 1 "$1"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "snipfall did not end $2"
  wait "$pid" || fail "snipfall exited with an error"
  pid=""
}

quit() {
  kill -TERM "$pid"
  wait_exit 100 "on SIGTERM"
}
