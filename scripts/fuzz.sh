#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs one, several or all of them for a given
# time each, one after the other. Each target keeps the inputs it found in
# <build>/fuzz/corpus/<name>, so a later run starts where this one stopped;
# a crash leaves its input in <build>/fuzz/crashes/ and fails the script.
#
#   scripts/fuzz.sh [--time SECONDS] [--build DIR] [--no-build] [--list] [TARGET...]
#
# Defaults: 60 seconds, build-fuzz, every target; --no-build runs what is
# already built. Extra libFuzzer options can be given in QOR_FUZZ_ARGS (for
# instance "-jobs=2 -workers=2").
set -eu
cd "$(dirname "$0")/.."
seconds=60
build=build-fuzz
list=0
rebuild=1
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    --time) seconds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --list) list=1; shift ;;
    --no-build) rebuild=0; shift ;;
    -h | --help) sed -n '2,14p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
    esac
done

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ $rebuild = 1 ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DQOR_FUZZ=ON -DQOR_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
    cmake --build "$build" -j"${QOR_FUZZ_JOBS:-$(nproc)}" --target qor_fuzz
fi

all=()
for exe in "$build"/fuzz/qor_fuzz_*; do
    [ -x "$exe" ] && all+=("$(basename "$exe" | sed 's/^qor_fuzz_//')")
done
if [ $list = 1 ]; then
    printf '%s\n' "${all[@]}"
    exit 0
fi
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

failed=()
for name in "${targets[@]}"; do
    exe=$build/fuzz/qor_fuzz_$name
    if [ ! -x "$exe" ]; then
        echo "fuzz.sh: no target '$name' (have: ${all[*]})" >&2
        exit 2
    fi
    # Every target starts from real files; one left without them (a seed
    # step that ran before the content was there) is an error, not a run.
    if [ -z "$(ls -A "$build/fuzz/seeds/$name" 2>/dev/null)" ]; then
        echo "fuzz.sh: no seeds for '$name' in $build/fuzz/seeds/$name" >&2
        failed+=("$name")
        continue
    fi
    corpus=$build/fuzz/corpus/$name
    crashes=$build/fuzz/crashes
    mkdir -p "$corpus" "$crashes"
    echo "=== fuzz $name for ${seconds}s ==="
    # The seeds are read but never written; new inputs go to the corpus. The
    # memory limit catches a reader that allocates for what a file declares.
    # shellcheck disable=SC2086
    if ! "$exe" "$corpus" "$build/fuzz/seeds/$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -malloc_limit_mb=1024 -timeout=10 -print_final_stats=1 -artifact_prefix="$crashes/$name-" \
        ${QOR_FUZZ_ARGS:-} 2>"$build/fuzz/$name.log"; then
        tail -n 60 "$build/fuzz/$name.log" >&2
        failed+=("$name")
    fi
    grep -E "DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz/$name.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: crash or error in: ${failed[*]} (inputs in $build/fuzz/crashes)" >&2
    exit 1
fi
