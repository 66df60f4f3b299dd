#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) in
# their own build folder and runs each one for a bounded time, side by side.
#   tools/fuzz.sh [SECONDS] [TARGET...]
# SECONDS per target (default 60). TARGET: level_info timestamp script options game_fields save_file sound_file
# (default: all). BUILD_DIR overrides the build folder (default: build-fuzz next to tools/).
#
# Seeds come from the repo: the real level definitions under Content/Chapters plus the
# hand-written ones in fuzz/seeds/<target>/. The corpus each run grows is kept in
# BUILD_DIR/corpus/<target>/, so later runs start from it. Inputs that crash, hang or run out
# of memory land in BUILD_DIR/artifacts/<target>/; keep a minimised copy of each in
# fuzz/regressions/<target>/ once it is fixed: every run replays those first.
# Exit status: 0 when nothing was found, 1 otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build-fuzz}

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: tools/fuzz.sh [SECONDS] [TARGET...]" >&2
    exit 2
fi
[ $# -gt 0 ] && shift
all_targets=(level_info timestamp script options game_fields save_file sound_file)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
    if ! printf '%s\n' "${all_targets[@]}" | grep -qx "$t"; then
        echo "unknown target $t (one of: ${all_targets[*]})" >&2
        exit 2
    fi
done

# clang with its libFuzzer runtime.
if ! command -v clang++ >/dev/null 2>&1 || ! clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a | grep -q /; then
    echo "== installing clang and libFuzzer"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq clang libclang-rt-14-dev >/dev/null
fi
# The rest of what the game builds against.
bash "$root/tools/setup.sh" >/dev/null

if ! grep -q 'HIDDENCATS_FUZZ' "$root/CMakeLists.txt"; then
    echo "the root CMakeLists.txt has no HIDDENCATS_FUZZ option yet; it needs:" >&2
    echo '  option(HIDDENCATS_FUZZ "Build the libFuzzer targets (clang only; see tools/fuzz.sh)" OFF)' >&2
    echo '  if(HIDDENCATS_FUZZ)' >&2
    echo '    add_subdirectory(fuzz)' >&2
    echo '  endif()' >&2
    exit 2
fi

echo "== building in $build"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DHIDDENCATS_FUZZ=ON -DHIDDENCATS_TESTS=OFF -DHIDDENCATS_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null

# The targets write their scratch files under TMPDIR; libFuzzer's own exit skips their clean-up.
export TMPDIR=$build/tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
trap 'rm -rf "$TMPDIR"' EXIT

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

# Seeds, laid anew each run from the repo.
seeds() {
    local t=$1 dir=$build/seeds/$1
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ "$t" = level_info ]; then
        find "$root/Content/Chapters" -name 'LevelInfo*.json' -print0 |
            while IFS= read -r -d '' f; do cp "$f" "$dir/$(basename "$(dirname "$f")")-$(basename "$f")"; done
    fi
    if [ -d "$root/fuzz/seeds/$t" ]; then cp "$root/fuzz/seeds/$t"/* "$dir"/ 2>/dev/null || true; fi
    echo "$dir"
}

dict_of() {
    case $1 in
        level_info | save_file) echo "$root/fuzz/dicts/json.dict" ;;
        *) echo "$root/fuzz/dicts/$1.dict" ;;
    esac
}

found=0
pids=()
for t in "${targets[@]}"; do
    bin=$build/fuzz/fuzz_$t
    regressions=$root/fuzz/regressions/$t
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions" 2>/dev/null)" ]; then
        if ! "$bin" -runs=1 "$regressions"/* >"$build/replay-$t.log" 2>&1; then
            echo "!! $t: a kept reproducer fails again; see $build/replay-$t.log"
            found=1
        fi
    fi
done

echo "== fuzzing ${targets[*]} for ${seconds}s each"
mkdir -p "$build/logs"
for t in "${targets[@]}"; do
    bin=$build/fuzz/fuzz_$t
    corpus=$build/corpus/$t
    artifacts=$build/artifacts/$t
    mkdir -p "$corpus" "$artifacts"
    seed_dir=$(seeds "$t")
    "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
           -max_len=65536 -dict="$(dict_of "$t")" -print_final_stats=1 \
           -artifact_prefix="$artifacts/" "$corpus" "$seed_dir" >"$build/logs/$t.log" 2>&1 &
    pids+=($!)
done

for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then status=ok; else status=FOUND; found=1; fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'cov: [0-9]*' "$build/logs/$t.log" | tail -1 | grep -o '[0-9]*' || true)
    printf '%-12s %-6s runs %-10s coverage %-6s corpus %s files\n' "$t" "$status" "${runs:-?}" "${cov:-?}" \
        "$(ls "$build/corpus/$t" | wc -l)"
    if [ $status = FOUND ]; then
        { grep -E 'ERROR|SUMMARY|FUZZ CHECK|runtime error|Test unit written' "$build/logs/$t.log" || tail -3 "$build/logs/$t.log"; } |
            head -8 | sed 's/^/    /'
        echo "    log: $build/logs/$t.log"
    fi
done
exit $found
