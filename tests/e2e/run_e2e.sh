#!/usr/bin/env bash
# Runs the end-to-end tests of the real program in an 80 x 25 pseudo-terminal.
# Usage: run_e2e.sh path/to/veltools
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
export PYTHONDONTWRITEBYTECODE=1  # no __pycache__ in the source tree
export VELTOOLS_BINARY="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
exec "$python" -m unittest discover -s "$here" -p 'e2e_*.py' -v "$@" 2>&1
