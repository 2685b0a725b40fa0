#!/usr/bin/env bash
# Builds Qorvand and runs every test twice: a normal build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer; then runs every fuzz target
# briefly (QOR_FUZZ_SECONDS each, 20 by default), failing on any crash.
# Installs what is missing.
set -eu
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for variant in normal asan; do
    dir=build-test-$variant
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    [ "$variant" = asan ] && flags+=(-DQOR_SANITIZE=ON)
    echo "=== $variant build ==="
    cmake -S . -B "$dir" "${flags[@]}" >/dev/null
    cmake --build "$dir" -j"$jobs"
    echo "=== $variant tests ==="
    (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600)
done
echo "=== fuzz targets ==="
QOR_FUZZ_JOBS=$jobs scripts/fuzz.sh --build build-test-fuzz --time "${QOR_FUZZ_SECONDS:-20}"
