#!/usr/bin/env bash
# Compares velgen's output with the golden catalogs, or writes them anew with --regenerate.
# usage: check.sh VELGEN [--regenerate]
set -euo pipefail
velgen="$1"
mode="${2:-check}"
here="$(cd "$(dirname "$0")" && pwd)"
velgen="$(cd "$(dirname "$velgen")" && pwd)/$(basename "$velgen")"
# An empty working folder and user data folder: no NAMES.TXT but the built-in lists.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export XDG_DATA_HOME="$scratch/data"
status=0
while read -r name args; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  eval "set -- $args"
  if [[ "$mode" == "--regenerate" ]]; then
    "$velgen" "$@" >"$here/$name.out"
    continue
  fi
  if ! "$velgen" "$@" | cmp -s - "$here/$name.out"; then
    echo "golden catalog $name differs: velgen $args" >&2
    "$velgen" "$@" | diff "$here/$name.out" - | head -20 >&2 || true
    status=1
  fi
done <"$here/catalog.txt"
[[ "$mode" == "--regenerate" ]] && echo "golden catalogs written to $here"
exit $status
