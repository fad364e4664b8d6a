#!/usr/bin/env bash
# Builds Qt (qtbase) for Windows x86-64 once per machine, cross-compiled
# with mingw-w64 from the very source package of the Qt that Debian ships
# (its patches applied), so that the Windows build links the same Qt version
# as the Linux one, with Debian's Qt host tools. Installs what is missing
# first. Prints the Qt prefix as the last line of standard output, for
#
#   qt_prefix=$(scripts/windows-qt.sh | tail -n1)
#
# and everything else on standard error.
#
# SABRIMO_WINDOWS_CACHE: the folder, outside the checkout, that keeps the
# downloaded source and the built Qt (default /var/cache/sabrimo-windows).
# The Qt lives in qt-<version>-<key>, the key being a hash of the source
# version, the configure options, our patches and the toolchain file, so a
# change of any of them builds a new Qt, and an unchanged one is reused.
# A Qt counts as built only once its stamp file, written last, is there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/utf8-locale.sh"
exec 3>&1 1>&2

cache="${SABRIMO_WINDOWS_CACHE:-/var/cache/sabrimo-windows}"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
patches=("$root"/packaging/windows/qt-patches/*.patch)
stamp=.sabrimo-qt-complete

# The cross compiler and its resource compiler, Debian's Qt host tools
# (moc, rcc, uic and the CMake files a cross build of Qt takes them from),
# and what Qt's configure runs on the host.
"$root/scripts/install-missing.sh" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    dpkg-dev ninja-build cmake qt6-base-dev-tools qt6-base-dev perl python3 pkg-config

# The source is fetched for the version of the installed host tools: a
# cross build of Qt needs host tools of exactly its own version.
version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)"
upstream="${version%%+*}"
upstream="${upstream%%-*}"

# Options of configure; <toolchain> stands for the toolchain file, whose
# bytes (not its place in the checkout) are part of the key. Printing is
# kept (QtPrintSupport comes with the widgets); OpenGL, Vulkan, Direct2D,
# SQL, the network, D-Bus, Concurrent and tablet events are left out, as
# SABRIMO needs none of them. Every third-party library is Qt's own copy,
# since Debian has none of them built for Windows.
options=(-xplatform win32-g++ -qt-host-path /usr -release -shared -nomake examples -nomake tests
    -no-opengl -no-feature-vulkan -no-feature-direct2d -no-feature-sql -no-feature-network -no-dbus
    -no-feature-concurrent -no-feature-tabletevent
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE='<toolchain>' -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

key="$({
    echo "qt6-base $version"
    printf '%s\n' "${options[@]}"
    for patch in "${patches[@]}"; do
        echo "patch $(basename "$patch") $(sha256sum <"$patch")"
    done
    echo "toolchain $(sha256sum <"$toolchain")"
} | sha256sum | cut -c1-12)"
prefix="$cache/qt-$upstream-$key"

# Some files of the Qt that a build of SABRIMO needs: if one is missing the
# build went wrong, whatever its status said.
qt_is_whole() {
    local file
    for file in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6PrintSupport.dll \
        plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
        lib/cmake/Qt6PrintSupport/Qt6PrintSupportConfig.cmake; do
        [ -f "$1/$file" ] || { echo "The Qt in $1 has no $file." >&2; return 1; }
    done
}

# apt-get source needs a deb-src entry. Debian's images have none: one is
# added in a file of its own, made from the deb entries of this release
# (the same URIs, suites, components and keys), in the format of each.
add_source_entries() {
    local codename list deb822 oneline
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    list=/etc/apt/sources.list.d/sabrimo-src
    # Stanzas of deb822 files: an enabled stanza of type deb with a suite of
    # this release is written again as deb-src; a deb-src one means nothing
    # is missing.
    deb822="$(awk -v codename="$codename" '
        function flush() {
            if (is_deb && !disabled && of_release) out = out "Types: deb-src\n" body "\n"
            if (is_src && !disabled && of_release) found = 1
            body = ""; is_deb = is_src = disabled = of_release = 0
        }
        FNR == 1 { flush() }
        /^[ \t]*$/ { flush(); next }
        /^#/ { next }
        tolower($1) == "types:" { for (i = 2; i <= NF; i++) { if ($i == "deb") is_deb = 1; if ($i == "deb-src") is_src = 1 }; next }
        tolower($1) == "enabled:" && tolower($2) == "no" { disabled = 1 }
        tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i == codename || index($i, codename "-") == 1) of_release = 1 }
        { body = body $0 "\n" }
        END { flush(); if (found) print "FOUND"; else printf "%s", out }
    ' /dev/null $(find /etc/apt/sources.list.d -maxdepth 1 -name '*.sources'))"
    # Lines of one-line files: "deb [options] URI suite components".
    oneline="$(awk -v codename="$codename" '
        $1 == "deb" || $1 == "deb-src" {
            suite = 3
            if ($2 ~ /^\[/) for (suite = 2; $suite !~ /\]$/; suite++) ;
            if ($2 ~ /^\[/) suite += 2
            if ($suite != codename && index($suite, codename "-") != 1) next
            if ($1 == "deb-src") found = 1
            else { sub(/^[ \t]*deb/, "deb-src"); out = out $0 "\n" }
        }
        END { if (found) print "FOUND"; else printf "%s", out }
    ' /dev/null $(find /etc/apt/sources.list /etc/apt/sources.list.d -maxdepth 1 -name '*.list' 2>/dev/null))"
    if [ "$deb822" != FOUND ] && [ "$oneline" != FOUND ]; then
        if [ -z "$deb822$oneline" ]; then
            echo "No deb entry of $codename in the apt sources to make a deb-src entry from." >&2
            exit 1
        fi
        echo "Adding the source entries of the Debian archive: $list.*"
        [ -z "$deb822" ] || printf '# Added by SABRIMO'\''s windows-qt.sh, for apt-get source.\n%s\n' "$deb822" >"$list.sources"
        [ -z "$oneline" ] || printf '# Added by SABRIMO'\''s windows-qt.sh, for apt-get source.\n%s\n' "$oneline" >"$list.list"
    fi
    # A deb-src entry is of use only once apt has read its index.
    if ! apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $version"; then
        apt-get update
    fi
}

# Downloads the source package once (the .dsc and its tarballs) into
# $cache/source; each build unpacks it afresh with dpkg-source, which
# applies Debian's patches.
fetch_source() {
    dsc="$cache/source/qt6-base_${version#*:}.dsc"
    if [ ! -f "$cache/source/$stamp-$version" ]; then
        add_source_entries
        rm -rf "$cache/source"
        mkdir -p "$cache/source"
        (cd "$cache/source" && apt-get source --download-only "qt6-base=$version")
        [ -f "$dsc" ] || { echo "apt-get source left no $dsc." >&2; exit 1; }
        touch "$cache/source/$stamp-$version"
    fi
}

build_qt() {
    local work="$cache/work-$key" dsc
    fetch_source
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    dpkg-source -x "$dsc" "$work/qtbase"
    for patch in "${patches[@]}"; do
        echo "Applying $(basename "$patch")"
        patch -d "$work/qtbase" -p1 --forward --batch <"$patch"
    done
    mkdir "$work/build"
    (cd "$work/build" &&
        "$work/qtbase/configure" -prefix "$prefix" "${options[@]/'<toolchain>'/$toolchain}" &&
        cmake --build . --parallel "$(nproc)" &&
        cmake --install .)
    qt_is_whole "$prefix"
    touch "$prefix/$stamp"
    rm -rf "$work"
}

mkdir -p "$cache"
# One build at a time in a cache: a second caller waits for the first and
# then finds its Qt built.
exec 4>"$cache/.lock"
flock 4
if [ -f "$prefix/$stamp" ]; then
    echo "Qt for Windows is built already: $prefix"
else
    echo "Building Qt $version for Windows into $prefix"
    build_qt
    # Qts of other keys are from options or patches no longer used.
    find "$cache" -mindepth 1 -maxdepth 1 \( -name 'qt-*' -o -name 'work-*' \) ! -name "qt-$upstream-$key" \
        -exec rm -rf {} +
fi
echo "$prefix" >&3
