#!/usr/bin/env bash
# Starts the built program; on a machine without a display it runs inside a virtual X server.
set -euo pipefail
bin=${1:?path to the program}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running Velantro inside Xvfb."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$bin"
fi
exec "$bin"
