# Sourced by run.sh and test.sh: installs the Debian packages named on the
# command line that are not installed yet (apt-get, through sudo when not root).
# A first argument --no-install-recommends leaves out what they only recommend
# (devscripts would bring Debian's whole keyring for a tool that needs none).
need_packages() {
    local missing=() opts=()
    [ "${1:-}" = --no-install-recommends ] && { opts=("$1"); shift; }
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # A fresh machine may have stale package lists: refresh them and retry once.
    # An install ended half-way (Ctrl+C on test.sh in the middle of one) leaves
    # dpkg to finish configuring first. Another install in progress holds the
    # lock: wait for it rather than fail.
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q "${opts[@]}" "${missing[@]}" >/dev/null ||
        { "${sudo[@]}" dpkg --configure -a >/dev/null 2>&1
          "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q >/dev/null &&
          "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q "${opts[@]}" "${missing[@]}" >/dev/null; }
}

GAME_PACKAGES=(g++ cmake make pkg-config liballegro4-dev libx11-dev libpng-dev libasound2-dev)
