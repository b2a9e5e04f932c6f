#!/bin/bash
# Starts the program on the bundled sample thesis the way the TeX editor
# does: copies the sample into a fresh folder, leaves the request
# "srchincl.txt" (line 1 the search text, line 2 the main file's path) in
# the user's temporary-items folder, and starts the program.
#
# Usage: run-sample.sh PROGRAM [SEARCH-TEXT]   (the search text defaults to
# "theorem"). Without a display the program runs under a virtual X server,
# or else on Qt's offscreen platform; stop it then with Ctrl+C.
#
# Ctrl+C ends the program and this script quietly, with exit status 0; any
# other end passes the program's exit status on. However the script ends,
# it removes what it made: the copy of the sample, a runtime folder of its
# own, the virtual X server's authority file, and its request (a request
# that was there before is put back).
#
# At a terminal the program runs as a job of its own (bash job control),
# so Ctrl+C reaches the program alone and not the script or a `make`
# above it, which then see an ordinary end rather than an interrupt.
set -eu

usage="usage: $0 PROGRAM [SEARCH-TEXT]"
program=${1:?$usage}
search=${2:-theorem}
[ -x "$program" ] || { echo "$0: $program is not an executable program" >&2; exit 1; }
case $program in /*) ;; *) program=$(pwd)/$program ;; esac
sample=$(cd "$(dirname "$0")/thesis" && pwd)

# Everything this run makes lies in one private folder, or is listed in
# `made_request` / `made_folder`, and goes when the script exits.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-sample.XXXXXX")
made_request=
made_folder=
clean_up() {
  if [ -n "$made_request" ]; then
    if [ -f "$scratch/earlier-request" ]; then
      mv -f "$scratch/earlier-request" "$made_request"
    else
      rm -f "$made_request"
    fi
  fi
  [ -z "$made_folder" ] || rmdir "$made_folder" 2>/dev/null || true
  rm -rf "$scratch"
}
trap clean_up EXIT
# Without a terminal the signal reaches the whole process group, this shell
# included; bash runs the trap once the program has ended.
trap 'exit 0' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

document=$scratch/thesis
cp -R "$sample" "$document"

# The temporary-items folder lies in the user's private runtime folder, which
# Qt accepts only when it belongs to the user and is closed to others (0700).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  if [ -d "/run/user/$(id -u)" ]; then
    XDG_RUNTIME_DIR=/run/user/$(id -u)
  else
    XDG_RUNTIME_DIR=$scratch/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    echo "No runtime folder for this user: using $XDG_RUNTIME_DIR"
  fi
  export XDG_RUNTIME_DIR
fi
temporary_items=$XDG_RUNTIME_DIR/TemporaryItems
if [ ! -d "$temporary_items" ]; then
  mkdir -m 700 "$temporary_items"
  made_folder=$temporary_items
fi

request=$temporary_items/srchincl.txt
[ ! -f "$request" ] || cp -p "$request" "$scratch/earlier-request"
made_request=$request
printf '%s\n%s\n' "$search" "$document/main.tex" > "$request"
echo "Sample document: $document"
echo "Request: $request (searching for \"$search\")"

run=("$program")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null 2>&1; then
    echo "No display: running under a virtual X server (xvfb-run); the window is not visible here."
    run=(xvfb-run -a -f "$scratch/Xauthority" "$program")
  else
    echo "No display and no xvfb-run: running with QT_QPA_PLATFORM=offscreen, which draws"
    echo "the window in memory only. Install xvfb (or run on a desktop) to see it."
    export QT_QPA_PLATFORM=offscreen
  fi
fi
echo "Stop it with Ctrl+C, or close its window."

# A process started with SIGINT ignored (in the background of a shell
# without job control, say) passes that on, and a shell cannot undo it:
# the program gets the default back, so that Ctrl+C ends it rather than
# only the virtual X server under it.
if env --default-signal=INT true 2>/dev/null; then
  run=(env --default-signal=INT "${run[@]}")
fi

# Job control only when this shell's process group holds the terminal and
# its input and error output are that terminal (bash hands the terminal to
# a job only then): otherwise the run keeps one process group.
foreground() {
  local pgrp tty tpgid
  read -r _ _ pgrp _ tty tpgid _ < <(sed 's/.*) //' "/proc/$$/stat" 2>/dev/null) || return 1
  [ "$tty" -gt 0 ] && [ "$pgrp" = "$tpgid" ] && [ -t 0 ] && [ -t 2 ]
}
if foreground; then set -m; fi

status=0
"${run[@]}" || status=$?
# Ctrl+Z stops the program's job alone. This shell then stops its own
# process group (a `make` above it included), so that the user's shell
# shows the run as stopped, and once continued (`fg`) it puts the program
# back in front.
while [ "$status" -ge 147 ] && [ "$status" -le 150 ] && jobs %% >/dev/null 2>&1; do
  kill -s STOP 0
  status=0
  fg %% >/dev/null || status=$?
done
set +m
[ "$status" -ne 130 ] || status=0
exit "$status"
