# Sourced first by the e2e scripts: $1 is the executable and $2 the assets folder; $inputs the
# input files beside the scripts; $work a scratch folder removed at exit; fail counts failures.
set -u
exe="$1"
assets="$2"
inputs="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/inputs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
