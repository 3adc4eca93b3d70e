#!/usr/bin/env bash
# Builds and runs the test suite: scripts/test.sh [--sanitize|--all]
#   (none)      the ordinary build in build/
#   --sanitize  an AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   --all       both
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-plain}
bash "$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
run_tree() {
  local dir=$1; shift
  bash "$root/scripts/build.sh" "$dir" -DBUILD_TESTING=ON "$@"
  (cd "$dir" && ctest --output-on-failure -j"$(nproc)" --timeout 300)
}
case "$mode" in
  plain|"") run_tree "$root/build" ;;
  --sanitize) run_tree "$root/build-asan" -DCALVENOR_SANITIZE=ON ;;
  --all) run_tree "$root/build"; run_tree "$root/build-asan" -DCALVENOR_SANITIZE=ON ;;
  *) echo "unknown option: $mode" >&2; exit 2 ;;
esac
