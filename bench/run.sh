#!/bin/sh
# Builds the game and the benchmarks in Release (own build folder) and prints the table.
#   bench/run.sh [--reps N] [--frames N] [--only coldstart|switch|frames|gl|logic|memory|save]...
# BUILD_DIR overrides the build folder (default: build-bench next to this folder); BENCH_JOBS the
# build's parallel jobs (default 4: the machine may be shared).
# Without a DISPLAY the run goes under xvfb-run for the window and GL figures.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build-bench}

cmake -S "$root" -B "$build" -DHIDDENCATS_BENCH=ON -DHIDDENCATS_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-4}" --target hiddencats_bench >/dev/null

export SDL_AUDIODRIVER=dummy
set -- "$build/bench/hiddencats_bench" --game "$build/hiddencats" --minimal "$build/bench/bench_minimal_sdl" \
       --minimal-libraries "$build/bench/bench_minimal_sdl_libraries" \
       --content "$root/Content" "$@"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1080x2400x24" "$@"
fi
exec "$@"
