#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again:
# it only calls apt-get when something is missing, and runs apt-get update once.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev
  sqlite3   # the engine's own shell: the grading-list bench's anchor
  libshp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
# Another install (unattended upgrades, a second terminal) holds the package
# manager's lock for a while: wait for it, up to LOCK_WAIT seconds, rather
# than fail. apt waits for the dpkg lock itself; the package lists' lock and
# older apt versions are waited for here, by trying again.
lock_wait=${LOCK_WAIT:-300}
retry_every=${LOCK_RETRY_EVERY:-5}
apt_get() {
  local deadline=$((SECONDS + lock_wait)) errors
  errors=$(mktemp)
  while true; do
    if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>"$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return 0
    fi
    if grep -qiE 'could not get lock|unable to lock|unable to acquire' "$errors" && [ "$SECONDS" -lt "$deadline" ]; then
      echo "Waiting for another package install to finish..." >&2
      sleep "$retry_every"
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    return 1
  done
}

echo "Installing: ${missing[*]}"
apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
