#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Idempotent: asks apt only for what is missing, and prints nothing when all is there.
set -euo pipefail

packages=(
    # build: clang compiles, with the test programs' shared precompiled
    # header, in about half the time GCC takes; g++ stays for its C++ library
    # and the sanitizer builds
    cmake ninja-build ccache g++ clang-14 pkg-config
    # a linker that links the 300 programs in seconds rather than minutes
    mold
    # ThreadSanitizer runtime for the threaded-model tests (built with g++)
    libtsan2
    # Qt 6
    qt6-base-dev qt6-declarative-dev qt6-multimedia-dev qt6-svg-dev qt6-httpserver-dev
    libqt6sql6-sqlite
    # the pages compiled ahead of time (qmlcachegen's code includes Qt's
    # private QML headers) and checked by qmllint in the test suite
    qt6-declarative-private-dev qt6-declarative-dev-tools
    # the translation catalogues: lupdate, lrelease, lconvert and their CMake functions;
    # python3 runs scripts/update-translations.sh's catalogue edits
    qt6-l10n-tools qt6-tools-dev python3
    qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
    qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qtqml
    # the avatar picture: the camera page and the picture-file dialog
    qml6-module-qtmultimedia qml6-module-qtquick-dialogs
    # the pages' Qt Quick Tests
    qml6-module-qttest
    # pages of outside web sites (the card payment, the support chat) in a web
    # view over Qt WebEngine; the report charts; the proximity sensor
    qml6-module-qtwebview qt6-webview-plugins qml6-module-qtwebengine
    qml6-module-qtcharts
    qt6-sensors-dev
    # the pages' icons
    fonts-material-design-icons-iconfont
    # SIP stack; linphone-common carries grammar files the library aborts without
    liblinphone-dev linphone-common
    # noise suppression of received call audio
    libwebrtc-audio-processing-dev
    # SIP peers for tests
    sip-tester kamailio
    # test certificates of the HTTPS web API stand-in
    openssl
    # a worker thread releases the SIP stack's crypto state before it ends
    libssl-dev
    # test audio (noisy tones) and system sound devices (null sinks)
    sox pulseaudio pulseaudio-utils
    # the Russian announcement of scripts/make-tones.sh
    espeak-ng
    # running the program without a display; a private session bus plays the tray host
    xvfb xauth tzdata dbus-daemon
    # software OpenGL for the screenshots under Xvfb
    libgl1-mesa-dri
    # busy cores beside the tests while scripts/find-flakes.sh looks for flaky ones
    stress-ng
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -ne 0 ]]; then
    sudo=sudo
else
    sudo=
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
