#!/bin/bash
# The Windows installer and zip as a user gets them, under wine in a fresh
# prefix of its own: a silent install (/S) with its files, Start-menu entry,
# file type and entry in the installed programs; the installed
# sabrimo-calc.exe computing the example from the files its first start put
# in %APPDATA%\SABRIMO; an upgrade over it that replaces program files and
# keeps the user's; the uninstaller, which removes what was installed and
# nothing else; the zip, whose sabrimo-calc.exe keeps its files beside
# itself where it was unpacked.
#
#   installer_under_wine.sh SETUP.exe ZIP LINUX_SABRIMO_CALC
#
# LINUX_SABRIMO_CALC is the Linux build's sabrimo-calc: copied into a folder
# of its own with the package's examples, it writes what both Windows
# programs must write, byte for byte.
#
# Nothing here opens a window: DISPLAY is unset, so that wine's server
# starts without one in a prefix that nothing else uses.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 SETUP.exe ZIP LINUX_SABRIMO_CALC" >&2
    exit 2
fi
setup=$(readlink -f "$1") zip=$(readlink -f "$2") linux_calc=$(readlink -f "$3")
for file in "$setup" "$zip" "$linux_calc"; do
    [ -f "$file" ] || { echo "installer_under_wine: $file does not exist" >&2; exit 1; }
done
for tool in wine wineserver winepath iconv od cmake; do
    command -v $tool >/dev/null || { echo "installer_under_wine: $tool is missing" >&2; exit 1; }
done
# The zip's top folder, SABRIMO-<version>.
folder=$(basename "$zip" -win64.zip)
calc_commands=(leaf panicle)

work=$(mktemp -d "${TMPDIR:-/tmp}/installer-under-wine.XXXXXX")
export LC_ALL=C.UTF-8 HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all
# No Mono or Gecko prompts, and no menu entries or file types of wine's
# made from the Start menu for the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
mkdir -p "$HOME"
log=$work/wine.log
finish() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "installer_under_wine: $*" >&2
    if [ -s "$log" ]; then
        echo "--- wine's messages (last lines):" >&2
        tail -n 20 "$log" >&2
    fi
    exit 1
}

# A Windows environment variable of the prefix, and a Windows path as a
# Linux one.
windows_variable() { wine cmd.exe /c echo "%$1%" 2>>"$log" | tr -d '\r'; }
linux_path() { winepath -u "$1" 2>>"$log" | tr -d '\r'; }

# The zip's central directory: one line "FLAGS NAME" per entry (general
# purpose flags in decimal). Read from its end record, which the zip
# writer places last with no comment after it.
zip_entries() {
    local size end entries cd_size cd_offset cd p i flags name_length extra_length comment_length name
    size=$(stat -c %s "$1")
    end=($(tail -c 22 "$1" | od -An -tu1 -v))
    [ "${end[*]:0:4}" = "80 75 5 6" ] || fail "$1 has no zip end record where expected"
    entries=$((end[10] + 256 * end[11]))
    cd_size=$((end[12] + 256 * end[13] + 65536 * end[14] + 16777216 * end[15]))
    cd_offset=$((end[16] + 256 * end[17] + 65536 * end[18] + 16777216 * end[19]))
    [ $((cd_offset + cd_size)) -le "$size" ] || fail "$1: the central directory lies outside the file"
    cd=($(tail -c +$((cd_offset + 1)) "$1" | head -c "$cd_size" | od -An -tu1 -v))
    p=0
    for ((i = 0; i < entries; i++)); do
        [ "${cd[*]:p:4}" = "80 75 1 2" ] || fail "$1: entry $i of the central directory is damaged"
        flags=$((cd[p + 8] + 256 * cd[p + 9]))
        name_length=$((cd[p + 28] + 256 * cd[p + 29]))
        extra_length=$((cd[p + 30] + 256 * cd[p + 31]))
        comment_length=$((cd[p + 32] + 256 * cd[p + 33]))
        name=$(printf '%02x' "${cd[@]:p + 46:name_length}" | sed 's/../\\x&/g')
        printf '%s %b\n' "$flags" "$name"
        p=$((p + 46 + name_length + extra_length + comment_length))
    done
}

# One value of one registry key (not its subkeys), as reg export writes it:
# "Name"="text", @="text" for the default, "Name"=dword:0000000a.
registry_value() {
    local key=$1 name=$2
    rm -f "$work/export.reg"
    wine reg export "$key" "$work/export.reg" /y >>"$log" 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r' |
        awk -v section="[$key]" -v name="$name" '
            /^\[/ { inside = ($0 == section); next }
            inside && index($0, name "=") == 1 { print; exit }'
}
expect_value() {
    local key=$1 name=$2 expected=$3 line
    line=$(registry_value "$key" "$name")
    [ "$line" = "$name=$expected" ] || fail "registry $key: expected $name=$expected, found '${line:-nothing}'"
}
key_exists() { wine reg query "$1" >>"$log" 2>&1; }
# A string as the value of a .reg line: backslashes and quotes escaped.
reg_string() {
    local text=${1//\\/\\\\}
    printf '"%s"' "${text//\"/\\\"}"
}

# Every file of a folder, relative to it, one a line, sorted.
files_of() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }

# The zip, before anything runs: one top folder, no mark (which would send
# the files of a folder unpacked on the desktop to %APPDATA%), and every
# name outside ASCII marked as UTF-8, without which Windows reads the
# manual's Japanese name in its own code page.
zip_entries "$zip" >"$work/zip-entries"
[ -s "$work/zip-entries" ] || fail "$zip holds nothing"
while read -r flags name; do
    case "$name" in
        "$folder"/*) ;;
        *) fail "$zip: $name lies outside the folder $folder" ;;
    esac
    case "$name" in
        */shared-install) fail "$zip holds the installer's mark $name" ;;
    esac
    if LC_ALL=C grep -q '[^ -~]' <<<"$name" && [ $((flags & 0x800)) -eq 0 ]; then
        fail "$zip: the name $name is not marked as UTF-8"
    fi
done <"$work/zip-entries"

echo "Making the wine prefix"
wine wineboot.exe --init >>"$log" 2>&1 || fail "wineboot could not make the prefix"
wineserver -w
drive_c=$(linux_path 'C:\')
local_appdata=$(windows_variable LOCALAPPDATA)
appdata=$(windows_variable APPDATA)
[ -n "$local_appdata" ] && [ -n "$appdata" ] || fail "wine names no LOCALAPPDATA or APPDATA"
program_folder="$local_appdata\\Programs\\SABRIMO"
installed=$(linux_path "$program_folder")
user_folder=$(linux_path "$appdata\\SABRIMO")
start_menu_entry="$(linux_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs")/SABRIMO.lnk"

# The zip unpacked where a user may write: the program folder to compare the
# installed one with, and the zip's own case at the end.
mkdir -p "$drive_c/zip"
(cd "$drive_c/zip" && cmake -E tar xf "$zip") || fail "$zip could not be unpacked"
unpacked=$drive_c/zip/$folder
files_of "$unpacked" >"$work/program-files"
for program_file in sabrimo.exe sabrimo-calc.exe sabrimo.ico examples/Inherit.txt examples/sabrimo.ini; do
    grep -qxF "$program_file" "$work/program-files" || fail "$zip lacks $folder/$program_file"
done

# What the Linux program writes from the examples in a folder of its own,
# the zip's case.
mkdir -p "$work/linux/examples"
cp "$linux_calc" "$work/linux/sabrimo-calc"
cp "$unpacked/examples/Inherit.txt" "$unpacked/examples/sabrimo.ini" "$work/linux/examples/"
for command in "${calc_commands[@]}"; do
    "$work/linux/sabrimo-calc" "$command" >"$work/linux-$command.csv" ||
        fail "the Linux sabrimo-calc $command failed"
    [ -s "$work/linux-$command.csv" ] || fail "the Linux sabrimo-calc $command wrote nothing"
done

# Runs the Windows sabrimo-calc.exe of a folder on every command and
# compares its output with the Linux program's.
expect_linux_results() {
    local windows_folder=$1 command
    for command in "${calc_commands[@]}"; do
        wine "$windows_folder\\sabrimo-calc.exe" "$command" >"$work/windows-$command.csv" 2>>"$log" ||
            fail "$windows_folder\\sabrimo-calc.exe $command failed"
        cmp "$work/linux-$command.csv" "$work/windows-$command.csv" >&2 ||
            fail "$windows_folder\\sabrimo-calc.exe $command wrote other bytes than the Linux sabrimo-calc"
    done
}

# The program folder holds exactly the zip's files, the same bytes, plus
# the mark and the uninstaller; the Start menu, the file type and the
# entry in the installed programs name it.
expect_installed() {
    local program_file
    [ -d "$installed" ] || fail "nothing was installed in $program_folder"
    { cat "$work/program-files"; printf '%s\n' shared-install Uninstall.exe; } | LC_ALL=C sort >"$work/expected-files"
    files_of "$installed" | grep -vxF -f "$work/users-program-folder-files" >"$work/installed-files" || true
    diff "$work/expected-files" "$work/installed-files" >&2 ||
        fail "the program folder's files are not the package's (< package, > installed)"
    while read -r program_file; do
        cmp -s "$unpacked/$program_file" "$installed/$program_file" ||
            fail "the installed $program_file differs from the package's"
    done <"$work/program-files"

    [ -f "$start_menu_entry" ] || fail "no Start-menu entry $start_menu_entry"
    local link_text
    link_text=$(tr -d '\000' <"$start_menu_entry")
    for target in "$program_folder\\sabrimo.exe" "$program_folder\\sabrimo.ico"; do
        grep -qaF "$target" <<<"$link_text" || fail "the Start-menu entry does not name $target"
    done

    local classes='HKEY_CURRENT_USER\Software\Classes'
    expect_value "$classes\\.sabrimo" @ '"SABRIMO.Scenario"'
    expect_value "$classes\\SABRIMO.Scenario" @ '"SABRIMO シナリオ"'
    expect_value "$classes\\SABRIMO.Scenario\\DefaultIcon" @ "$(reg_string "$program_folder\\sabrimo.ico")"
    expect_value "$classes\\SABRIMO.Scenario\\shell\\open\\command" @ \
        "$(reg_string "\"$program_folder\\sabrimo.exe\" \"%1\"")"

    local uninstall='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\SABRIMO'
    expect_value "$uninstall" '"DisplayName"' '"SABRIMO"'
    expect_value "$uninstall" '"DisplayVersion"' "\"${folder#SABRIMO-}\""
    expect_value "$uninstall" '"Publisher"' '"SABRIMO 開発プロジェクト"'
    expect_value "$uninstall" '"DisplayIcon"' "$(reg_string "$program_folder\\sabrimo.ico")"
    expect_value "$uninstall" '"InstallLocation"' "$(reg_string "$program_folder")"
    expect_value "$uninstall" '"UninstallString"' "$(reg_string "\"$program_folder\\Uninstall.exe\"")"
    expect_value "$uninstall" '"QuietUninstallString"' "$(reg_string "\"$program_folder\\Uninstall.exe\" /S")"
    expect_value "$uninstall" '"NoModify"' dword:00000001
    expect_value "$uninstall" '"NoRepair"' dword:00000001
    local size
    size=$(registry_value "$uninstall" '"EstimatedSize"')
    [[ $size =~ ^\"EstimatedSize\"=dword:([0-9a-f]{8})$ ]] && [ $((16#${BASH_REMATCH[1]})) -gt 0 ] ||
        fail "the installed programs' entry has no size: '${size:-nothing}'"
}

# Keeps copies of the user's files, to compare with after an upgrade or
# the uninstall.
keep_user_files() {
    rm -rf "$work/user-files"
    cp -a "$user_folder" "$work/user-files"
}
expect_user_files_kept() {
    diff -r "$work/user-files" "$user_folder" >&2 || fail "the user's files in $appdata\\SABRIMO changed ($1)"
    cmp -s "$work/users-note" "$installed/メモ.txt" || fail "the user's own file in the program folder changed ($1)"
}

echo "Installing silently"
: >"$work/users-program-folder-files"
wine "$setup" /S >>"$log" 2>&1 || fail "the silent install failed"
expect_installed

echo "Computing the example with the installed sabrimo-calc.exe"
[ ! -e "$user_folder" ] || fail "$appdata\\SABRIMO was there before the first start"
expect_linux_results "$program_folder"
# The mark sent the first start's copies of the examples to the user's
# folder, none to the program folder.
for name in Inherit.txt sabrimo.ini; do
    cmp -s "$unpacked/examples/$name" "$user_folder/$name" ||
        fail "the first start did not copy the example $name to $appdata\\SABRIMO"
    [ ! -e "$installed/$name" ] || fail "$name was put in the program folder, which the installer marked"
done

echo "Upgrading over the installed version"
# The user's settings, table and a scenario, all changed from the examples,
# so that an upgrade that put the examples back would show; and a file of
# the user's own in the program folder.
printf '\r\n; 利用者が変えた設定\r\n' >>"$user_folder/sabrimo.ini"
printf '利用者の系統,1,0\r\n' >>"$user_folder/Inherit.txt"
cp "$user_folder/sabrimo.ini" "$user_folder/試験区1.sabrimo"
printf '利用者のメモ\r\n' >"$work/users-note"
cp "$work/users-note" "$installed/メモ.txt"
echo "メモ.txt" >"$work/users-program-folder-files"
keep_user_files
# Program files the upgrade must replace: one changed, one removed.
printf 'damaged\r\n' >"$installed/examples/Inherit.txt"
rm "$installed/sabrimo-calc.exe"
wine "$setup" /S >>"$log" 2>&1 || fail "the silent upgrade failed"
expect_installed
expect_user_files_kept "upgrade"

echo "Uninstalling silently"
# The uninstaller copies itself away and returns at once: wine's server
# ends once it has.
wine "$program_folder\\Uninstall.exe" /S >>"$log" 2>&1 || fail "the silent uninstall failed"
wineserver -w
[ "$(files_of "$installed")" = "メモ.txt" ] ||
    fail "the uninstaller left program files, or removed the user's: $(files_of "$installed" | tr '\n' ' ')"
[ -z "$(find "$installed" -mindepth 1 -type d)" ] || fail "the uninstaller left folders in $program_folder"
[ ! -e "$start_menu_entry" ] || fail "the uninstaller left the Start-menu entry"
for key in 'HKEY_CURRENT_USER\Software\Classes\.sabrimo' 'HKEY_CURRENT_USER\Software\Classes\SABRIMO.Scenario' \
    'HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\SABRIMO'; do
    ! key_exists "$key" || fail "the uninstaller left the registry key $key"
done
expect_user_files_kept "uninstall"

echo "Running the zip where it was unpacked"
expect_linux_results 'C:\zip\'"$folder"
for name in Inherit.txt sabrimo.ini; do
    cmp -s "$unpacked/examples/$name" "$unpacked/$name" ||
        fail "the zip's first start did not copy the example $name beside the program"
done
diff -r "$work/user-files" "$user_folder" >&2 || fail "the zip's program changed the files in $appdata\\SABRIMO"

echo "The installer, its uninstaller and the zip behave as a user needs"
