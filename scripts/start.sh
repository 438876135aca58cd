#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Corvalent and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALENT_BUILD_TESTS=OFF \
    -DCORVALENT_BUILD_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Corvalent is built, but this machine has no display to show its window on." >&2
    echo "Run it under a virtual display instead:" >&2
    echo "    xvfb-run -a $root/build-release/bin/corvalent" >&2
    exit 1
fi
exec "$root/build-release/bin/corvalent"
