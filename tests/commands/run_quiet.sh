#!/usr/bin/env bash
# ./run on a build that is up to date says nothing before the program's own output: here the
# help box of /?, on standard output, with nothing on standard error; and it builds velgen as
# well as the program. Usage: run_quiet.sh SOURCE
set -uo pipefail
source_dir=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
out=$("$source_dir/run" /? 2>"$err")
status=$?
if [ "$status" -ne 0 ] || [[ "$out" != *"Command Line Help Information"* ]] || [ -s "$err" ]; then
  echo "FAIL ./run /? on an up-to-date build: status $status"
  echo "standard output:"; echo "$out"
  echo "standard error:"; cat "$err"
  exit 1
fi
# Where velgen can be built, ./run builds it too: its log names the target.
if [ -x "$source_dir/build/velgen" ] && ! grep -q "Built target velgen" "$source_dir/build/run-build.log"; then
  echo "FAIL ./run did not build velgen; its log:"
  cat "$source_dir/build/run-build.log"
  exit 1
fi
echo "ok   ./run /? on an up-to-date build: only the help box"
