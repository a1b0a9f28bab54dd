# Debian packages for ./run and ./test, sourced by both.
#
#   vel_missing_packages PACKAGE...       prints the packages dpkg does not have, one line
#   vel_install_packages LOG PACKAGE...   installs the missing ones when run as root
#
# vel_install_packages waits while another program (an unattended upgrade, a second apt-get)
# holds the package manager's lock, up to VEL_APT_LOCK_WAIT seconds (default 600), saying so once.
# apt-get's output goes to LOG. It returns 0 when nothing is missing or everything was installed,
# 2 when packages are missing but this is not root (the caller says what to do), and 1 after
# one clear line on standard error when installing failed.

vel_missing_packages() {
  local pkg missing=()
  for pkg in "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
  done
  echo "${missing[*]}"
}

# True when apt-get's output in LOG, from line FROM on, says another program holds a lock.
vel_apt_locked() {
  tail -n "+$2" "$1" | grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock (the administration )?directory|is another process using it"
}

vel_install_packages() {
  local log=$1
  shift
  local missing
  missing=$(vel_missing_packages "$@")
  [ -n "$missing" ] || return 0
  if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    return 2
  fi
  local wait=${VEL_APT_LOCK_WAIT:-600} poll=${VEL_APT_LOCK_POLL:-5}
  local deadline=$((SECONDS + wait)) waited=0 from
  echo "Installing: $missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  while :; do
    from=$(($(wc -l <"$log") + 1))
    # shellcheck disable=SC2086 # the package names are words
    if { apt-get -o DPkg::Lock::Timeout="$poll" update -qq &&
         apt-get -o DPkg::Lock::Timeout="$poll" install -y -qq $missing; } >>"$log" 2>&1; then
      return 0
    fi
    if ! vel_apt_locked "$log" "$from"; then
      local reason
      reason=$(tail -n "+$from" "$log" | grep -E "^E: " | tail -n 1)
      echo "Installing the packages failed${reason:+ (${reason#E: })}; the full log is $log" >&2
      return 1
    fi
    if ((SECONDS >= deadline)); then
      echo "The package manager stayed locked by another program for $wait seconds; nothing was" \
           "installed. Try again when it is done; the full log is $log" >&2
      return 1
    fi
    if ((!waited)); then
      echo "Waiting for the package manager: another program holds its lock (up to $wait seconds)..." >&2
      waited=1
    fi
    sleep "$poll"
  done
}
