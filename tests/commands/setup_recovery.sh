#!/usr/bin/env bash
# The set-up of ./run and ./test recovers on its own:
# - the package step waits while another program holds the package manager's lock, gives up
#   after its time with one clear line, and names the reason when installing fails (a fake
#   apt-get, dpkg and id on PATH stand in for the system's);
# - a ./run whose configure step failed (a pkg-config that fails at first) configures again on the
#   next ./run and builds, in a copy of the source tree.
# Usage: setup_recovery.sh SOURCE
set -uo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# --- The package step, with stand-ins for the package tools.
fake=$scratch/fake-bin
mkdir -p "$fake"
# dpkg: a package is there once its name is in installed.
cat >"$fake/dpkg" <<'EOF'
#!/usr/bin/env bash
grep -qx "$2" "$FAKE_STATE/installed" 2>/dev/null
EOF
# apt-get: says the lock is held while locked-runs counts down, then fails as scripted or installs.
cat >"$fake/apt-get" <<'EOF'
#!/usr/bin/env bash
left=$(cat "$FAKE_STATE/locked-runs")
if ((left != 0)); then
  echo $((left - 1)) >"$FAKE_STATE/locked-runs"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
[ "$1" = "-o" ] && shift 2
if [ "$1" = install ]; then
  if [ -s "$FAKE_STATE/error" ]; then
    cat "$FAKE_STATE/error" >&2
    exit 100
  fi
  shift 3
  printf '%s\n' "$@" >>"$FAKE_STATE/installed"
fi
exit 0
EOF
printf '#!/bin/sh\necho 0\n' >"$fake/id"
chmod +x "$fake"/*

# Runs the package step for the packages alpha and beta; prints its status and messages.
export FAKE_STATE=$scratch/state
install_case() {  # locked-runs, apt error text, lock wait in seconds
  rm -rf "$FAKE_STATE"
  mkdir -p "$FAKE_STATE"
  echo "$1" >"$FAKE_STATE/locked-runs"
  printf '%s' "$2" >"$FAKE_STATE/error"
  : >"$scratch/apt.log"
  PATH="$fake:$PATH" VEL_APT_LOCK_WAIT=$3 VEL_APT_LOCK_POLL=0.1 bash -c \
    'source "$1/tools/packages.sh"; vel_install_packages "$2" alpha beta; echo "status $?"' \
    _ "$source_dir" "$scratch/apt.log" 2>&1
}

out=$(install_case 2 "" 30)
if [[ "$out" != *"status 0"* ]] || [ "$(grep -c "Waiting for the package manager" <<<"$out")" -ne 1 ] ||
   ! grep -qx beta "$FAKE_STATE/installed"; then
  fail "a lock held for two tries is waited for, said once, then the packages install: $out"
else
  echo "ok   a held lock is waited for"
fi

out=$(install_case -1 "" 1)
if [[ "$out" != *"status 1"* ]] || [[ "$out" != *"stayed locked by another program for 1 seconds"* ]]; then
  fail "a lock that is never freed ends the wait with one line: $out"
else
  echo "ok   a lock never freed is given up after its time"
fi

out=$(install_case 0 "E: Unable to locate package beta" 30)
if [[ "$out" != *"status 1"* ]] ||
   [[ "$out" != *"Installing the packages failed (Unable to locate package beta); the full log is"* ]]; then
  fail "a failed install names the reason in one line: $out"
else
  echo "ok   a failed install names its reason"
fi

# --- ./run after a configure step that failed.
tree=$scratch/tree
mkdir -p "$tree"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
   xargs -0 tar cf - --ignore-failed-read 2>/dev/null) | tar xf - -C "$tree"
# pkg-config fails while the file broken is there, as a library not yet installed does.
broken=$scratch/pkg-config-broken
mkdir -p "$broken"
real_pkg_config=$(command -v pkg-config)
cat >"$broken/pkg-config" <<EOF
#!/bin/sh
if [ -e "$broken/broken" ]; then
  echo "pkg-config: out of order" >&2
  exit 1
fi
exec "$real_pkg_config" "\$@"
EOF
chmod +x "$broken/pkg-config"

: >"$broken/broken"
first=$(cd "$tree" && PATH="$broken:$PATH" ./run /? 2>&1)
if [ $? -eq 0 ] || [ ! -f "$tree/build/CMakeCache.txt" ] || [ -f "$tree/build/Makefile" ]; then
  fail "the first ./run was to fail in its configure step, leaving CMakeCache.txt and no Makefile: $first"
fi
rm "$broken/broken"
second=$(cd "$tree" && PATH="$broken:$PATH" ./run /? 2>&1)
status=$?
if [ "$status" -ne 0 ] || [[ "$second" != *"Command Line Help Information"* ]]; then
  fail "the next ./run configures again and builds: status $status; its output:"
  tail -n 30 <<<"$second"
else
  echo "ok   ./run after a failed configure step configures again and builds"
fi

exit $((failures > 0))
