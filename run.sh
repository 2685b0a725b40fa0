#!/usr/bin/env bash
# Builds Qorvand (installing what is missing) and starts the game. Any
# arguments are passed to the game, e.g. ./run.sh --window
set -eu
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/game/qorvand "$@"
