#!/usr/bin/env bash
# Builds the GIF control's fuzz target (preset fuzz: clang, libFuzzer, address and
# undefined-behaviour checks) and runs it for a fixed number of inputs from a
# fixed seed, starting from the fixtures and the regression folder. An input that
# fails is written into tests/gif/regress/, which the unit tests replay: keep it
# there with the fix.
#
#   scripts/fuzz-gif.sh [RUNS]      (default 30000: well under a minute)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30000}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

python=python3
python3 -c "import PIL" 2>/dev/null || python=/usr/bin/python3
work=build/fuzz/run
rm -rf "$work"
mkdir -p "$work/corpus" "$work/fixtures" "$work/seeds"
"$python" tests/gif/make_fixtures.py "$work/fixtures"
cp "$work"/fixtures/*.gif "$work/seeds/"
find tests/gif/regress -type f ! -name '*.md' -exec cp {} "$work/seeds/" \;

build/fuzz/vq_gif_fuzz -seed=1 -runs="$runs" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix=tests/gif/regress/ "$work/corpus" "$work/seeds"
