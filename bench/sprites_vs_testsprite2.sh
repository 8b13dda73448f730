#!/usr/bin/env bash
# 1,000 moving 32 x 32 sprites with SDL's software renderer: our renderer and SDL backend
# (bench_sprites) against SDL's own testsprite2 (Debian: libsdl2-tests), under one virtual X server,
# same window size, same image, vsync off, taking turns so both see the same machine load.
# Prints each round's two rates and ratio, then the median ratio (5 rounds unless told).
#
#     bash bench/sprites_vs_testsprite2.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR defaults to build/test-release (scripts/test.sh's optimised pass builds bench_sprites).
# Needs xvfb-run (xvfb, xauth) and libsdl2-tests.
set -euo pipefail
script="$(realpath "$0")"
tests=/usr/libexec/installed-tests/SDL2
sprites=1000
geometry=640x480
seconds=5

# Inside the X server. testsprite2 loads icon.bmp from its working folder and prints its rate
# every 5 seconds until told to quit; the second report (seconds 5 to 10) is the one kept, after
# the start-up. Ours warms up for a second and then counts 5 seconds. Both: the software renderer,
# and the finished frame handed to the X server through MIT-SHM, as the game's window does
# (SDL_FRAMEBUFFER_ACCELERATION=0; SDL's default would copy it through an OpenGL texture, which on
# this machine is Mesa's CPU rasteriser).
if [ "${1:-}" = "--rounds-inside-x" ]; then
    ours="$2"
    rounds="$3"
    export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
    work="$(mktemp -d)"
    cp "$tests/icon.bmp" "$work/"
    cd "$work"
    for ((i = 1; i <= rounds; i++)); do
        # It only stops when told to: timeout's interrupt is the normal end, not a failure.
        theirs=$({ timeout -s INT $((2 * seconds + 1)) "$tests/testsprite2" --renderer software \
            --geometry "$geometry" "$sprites" 2>&1 || true; } | grep -o '[0-9.]* frames per second' | sed -n 2p | cut -d' ' -f1)
        mine=$("$ours" --sprites "$sprites" --geometry "$geometry" --icon "$work/icon.bmp" --warm-up 1 \
            --seconds "$seconds" | grep -o '[0-9.]* frames per second' | cut -d' ' -f1)
        echo "round $i: testsprite2 $theirs fps, dartblade $mine fps"
    done
    cd /
    rm -rf "$work"
    exit 0
fi

cd "$(dirname "$0")/.."
build="${1:-build/test-release}"
rounds="${2:-5}"
ours="$(realpath "$build/bench/bench_sprites")"
if [ ! -x "$tests/testsprite2" ]; then
    echo "no $tests/testsprite2: install libsdl2-tests" >&2
    exit 1
fi
if [ ! -x "$ours" ]; then
    echo "no $ours: build the Release benchmarks (scripts/test.sh, or -DDARTBLADE_BUILD_BENCH=ON)" >&2
    exit 1
fi

xvfb-run -a -s "-screen 0 1280x720x24" bash "$script" --rounds-inside-x "$ours" "$rounds" | awk '
    /^round/ { t = $4; m = $7; r = m / t; ratios[n++] = r; printf "%s: ratio %.2f\n", $0, r; fflush() }
    END {
        if (n == 0) { print "no rates measured"; exit 1 }
        # median by insertion sort (a handful of rounds)
        for (i = 1; i < n; i++) { v = ratios[i]; for (j = i - 1; j >= 0 && ratios[j] > v; j--) ratios[j + 1] = ratios[j]; ratios[j + 1] = v }
        printf "%d sprites, %s, software renderer: dartblade / testsprite2 = %.2f (median of %d rounds)\n",
            '"$sprites"', "'"$geometry"'", ratios[int(n / 2)], n
    }'
