# Sourced by run.sh and test.sh: installs the Debian packages that are not yet installed.

uav_packages=(
    cmake make g++ clang-format
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
    libgl-dev libgl1-mesa-dri libglx-mesa0
    xvfb xauth
    libbenchmark-dev
)

uav_install_missing() {
    local missing=()
    local package
    for package in "${uav_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q </dev/null
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}
