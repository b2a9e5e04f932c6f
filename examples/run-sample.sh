#!/bin/sh
# Starts the program on the bundled sample thesis the way the TeX editor
# does: copies the sample into a fresh folder, leaves the request
# "srchincl.txt" (line 1 the search text, line 2 the main file's path) in
# the user's temporary-items folder, and starts the program.
#
# Usage: run-sample.sh PROGRAM [SEARCH-TEXT]   (the search text defaults to
# "theorem"). Without a display the program runs under a virtual X server,
# or else on Qt's offscreen platform; stop it then with Ctrl+C.
set -eu

usage="usage: $0 PROGRAM [SEARCH-TEXT]"
program=${1:?$usage}
search=${2:-theorem}
[ -x "$program" ] || { echo "$0: $program is not an executable program" >&2; exit 1; }
case $program in /*) ;; *) program=$(pwd)/$program ;; esac
sample=$(cd "$(dirname "$0")/thesis" && pwd)

document=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-sample.XXXXXX")
cp -R "$sample/." "$document/"

# The temporary-items folder lies in the user's private runtime folder, which
# Qt accepts only when it belongs to the user and is closed to others (0700).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  if [ -d "/run/user/$(id -u)" ]; then
    XDG_RUNTIME_DIR=/run/user/$(id -u)
  else
    XDG_RUNTIME_DIR=$(mktemp -d "/tmp/quorvane-runtime.XXXXXX")
    echo "No runtime folder for this user: using $XDG_RUNTIME_DIR"
  fi
  export XDG_RUNTIME_DIR
fi
temporary_items=$XDG_RUNTIME_DIR/TemporaryItems
[ -d "$temporary_items" ] || mkdir -m 700 "$temporary_items"

printf '%s\n%s\n' "$search" "$document/main.tex" > "$temporary_items/srchincl.txt"
echo "Sample document: $document"
echo "Request: $temporary_items/srchincl.txt (searching for \"$search\")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null 2>&1; then
    echo "No display: running under a virtual X server (xvfb-run); the window is not visible here."
    exec xvfb-run -a "$program"
  fi
  echo "No display and no xvfb-run: running with QT_QPA_PLATFORM=offscreen, which draws"
  echo "the window in memory only. Install xvfb (or run on a desktop) to see it."
  QT_QPA_PLATFORM=offscreen exec "$program"
fi
exec "$program"
