#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test (unit, end-to-end and windowed under a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset debug > /dev/null
cmake --build --preset debug
# Windowed tests need a display: use a virtual one when none is set.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset debug "$@"
fi
exec ctest --preset debug "$@"
