#!/usr/bin/env bash
# Rewrites the golden transcripts from the program as built now:
#   tests/golden/regenerate.sh [BUILD_DIR]     (default: build)
# Every change to a .out file must be read by a reviewer before it lands.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
for input in "$here"/*.in; do
  "$build/torvik" <"$input" >"${input%.in}.out"
done
git -C "$here" diff --stat -- . || true
