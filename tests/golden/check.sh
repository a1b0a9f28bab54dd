#!/usr/bin/env bash
# Compares velgen's output with the golden catalogs, or writes them anew with --regenerate.
# usage: check.sh VELGEN [--regenerate]
set -euo pipefail
velgen="$1"
mode="${2:-check}"
here="$(cd "$(dirname "$0")" && pwd)"
# velgen runs in an empty folder with an empty home folder, so that the table catalogs read the
# program's own table pack and nothing else.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export HOME="$scratch"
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
