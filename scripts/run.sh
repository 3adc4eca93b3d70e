#!/usr/bin/env bash
# Builds the bundle and starts Calvenor. Without a display it runs the program under Xvfb,
# saves a screenshot once the main window is up, prints its path and ends the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build"
app="$root/build/Calvenor.app/Contents/MacOS/Calvenor"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$app"
fi
shot=${CALVENOR_SCREENSHOT:-"$root/build/screenshot.png"}
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
disp=:$n
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app_pid=
trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$disp
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
"$app" &
app_pid=$!
up=
for _ in $(seq 300); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Calvenor"'; then up=1; break; fi
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$up" ] || { echo "the main window did not appear" >&2; exit 1; }
sleep "${CALVENOR_SETTLE:-3}"
import -window root "$shot"
echo "$shot"
