#!/usr/bin/env bash
# Installs the Debian packages the build needs, or says exactly how to.
# Usage: source scripts/deps.sh; dartblade_ensure_packages
DARTBLADE_PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libgtest-dev libgmock-dev libbenchmark-dev
    libsqlite3-dev libbox2d-dev nlohmann-json3-dev libstb-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    fonts-dejavu-core
)

dartblade_ensure_packages() {
    local missing=()
    local pkg
    for pkg in "${DARTBLADE_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing Debian packages. Run:"
        echo "  sudo apt-get install ${missing[*]}"
        exit 1
    fi
}
