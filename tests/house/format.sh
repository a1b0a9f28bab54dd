#!/usr/bin/env bash
# The house style, run as a test: every C++ source and header of the project is formatted as the
# committed .clang-format says. Lists what differs; `clang-format -i FILE` mends it. Skipped
# (status 77) where clang-format is not installed.
set -euo pipefail
root=$1
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed" >&2
  exit 77
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | sort)
fi
bad=()
for file in "${files[@]}"; do
  [[ -f $file ]] || continue
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done
if ((${#bad[@]})); then
  echo "Not formatted with the committed .clang-format (clang-format -i FILE mends it):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "${#files[@]} C++ files follow .clang-format"
