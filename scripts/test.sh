#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything with warnings as errors and runs the whole
# test suite (the install into a temporary prefix among it); builds and checks the Debian
# package; runs the window placement checks under Xvfb with a window manager; then the core
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing run.
# The formatting of the sources is checked first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen

echo "== formatting"
"$root/scripts/check-format.sh"

echo "== build and test"
"$root/scripts/build.sh" "$root/build-ci" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALENT_WERROR=ON
ctest --test-dir "$root/build-ci" --output-on-failure -j2 --timeout 600

echo "== Debian package"
"$root/scripts/check-deb.sh"

echo "== window placement and dialog centring under a window manager"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wm-placement-check.sh" "$root/build-ci"

echo "== the window in real use under a window manager: output, Pause, Stop, a second start"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wm-console-check.sh" "$root/build-ci"

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCORVALENT_WERROR=ON -DCORVALENT_BUILD_GUI=OFF \
    -DCORVALENT_BUILD_BENCH=OFF -DCORVALENT_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j2 -L core --timeout 600

if [ -d "$root/fuzz" ]; then
    echo "== fuzzing the job file reader"
    CXX=clang++ "$root/scripts/build.sh" "$root/build-fuzz" -DCMAKE_BUILD_TYPE=Debug -DCORVALENT_BUILD_GUI=OFF \
        -DCORVALENT_BUILD_TESTS=OFF -DCORVALENT_BUILD_BENCH=OFF -DCORVALENT_FUZZ=ON
    "$root/fuzz/run.sh" "$root/build-fuzz" 60
fi
echo "== all tests passed"
