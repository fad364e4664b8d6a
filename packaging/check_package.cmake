# cmake -DCPACK=<cpack> -DCONFIG=<build>/CPackConfig.cmake -DWORK=<scratch dir> -DDPKG_DEB=<dpkg-deb>
#       -DDESKTOP_FILE_VALIDATE=<desktop-file-validate> -DLINTIAN=<lintian> -DAPPSTREAMCLI=<appstreamcli>
#       -DFOLDER=<program folder> -DVERSION=<package version> -DMETAINFO=<metainfo file name>
#       -DICON_SIZES=<16,32,...> -DMAN_PAGES=<name.1.gz,...> -DOBJCOPY=<objcopy>
#       -DBUILT_PROGRAM=<the built sabrimo> -P check_package.cmake
#
# Builds the Debian package into a scratch folder, from an empty
# environment as a bare root shell has it, and reads it back: the programs
# in FOLDER reached from /usr/bin, the desktop entry, icons, metainfo, MIME
# type, manual pages, copyright and changelog under /usr/share, no user
# file that an upgrade would overwrite, everything root's and writable by
# root alone, the dependencies and the maintainer scripts, what lintian,
# appstreamcli and desktop-file-validate say of it, and the version block
# of the stripped program. As root, also an upgrade over the /opt package
# of before and a purge, by dpkg itself in a scratch root. Leaves the
# package's files, unpacked as dpkg installs them, in WORK/root for the
# test of a shared install.
include("${CMAKE_CURRENT_LIST_DIR}/validate_desktop.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
string(REPLACE "," ";" MAN_PAGES "${MAN_PAGES}")
string(REGEX REPLACE "-[^-]*$" "" upstream_version "${VERSION}")
# The program folder as archives and lintian name it: without the leading slash.
string(REGEX REPLACE "^/" "" folder "${FOLDER}")
foreach(tool LINTIAN APPSTREAMCLI)
  if(NOT ${tool})
    message(FATAL_ERROR "${tool} is not installed (Debian packages lintian and appstream)")
  endif()
endforeach()
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)

# No locale at all: the package builds whatever the caller's.
execute_process(COMMAND env -i "PATH=$ENV{PATH}" "${CPACK}" --config "${CONFIG}" -B "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(deb "${WORK}/sabrimo_${VERSION}_amd64.deb")
if(NOT rc EQUAL 0 OR NOT EXISTS "${deb}")
  file(GLOB made "${WORK}/*.deb")
  message(FATAL_ERROR "cpack without a locale failed (${rc}), made: ${made}\n${out}\n${err}")
endif()

function(field name expected)
  execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" ${name} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${name}: \"${value}\", not \"${expected}\"")
  endif()
endfunction()
field(Package sabrimo)
field(Version "${VERSION}")

execute_process(COMMAND "${DPKG_DEB}" --contents "${deb}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${deb}")
endif()
file(RELATIVE_PATH link /usr/bin "${FOLDER}")
set(required ./${folder}/sabrimo ./${folder}/sabrimo-calc "./${folder}/SABRIMOマニュアル.pdf"
             ./${folder}/examples/Inherit.txt ./${folder}/examples/sabrimo.ini ./${folder}/shared-install
             "./usr/bin/sabrimo -> ${link}/sabrimo" "./usr/bin/sabrimo-calc -> ${link}/sabrimo-calc"
             ./usr/share/applications/sabrimo.desktop ./usr/share/icons/hicolor/scalable/apps/sabrimo.svg
             ./usr/share/metainfo/${METAINFO} ./usr/share/mime/packages/sabrimo.xml
             ./usr/share/doc/sabrimo/copyright ./usr/share/doc/sabrimo/changelog.Debian.gz)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND required ./usr/share/icons/hicolor/${size}x${size}/apps/sabrimo.png)
endforeach()
foreach(page IN LISTS MAN_PAGES)
  list(APPEND required ./usr/share/man/man1/${page})
endforeach()
foreach(path IN LISTS required)
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}:\n${listing}")
  endif()
endforeach()
# The table and settings are the users', in their own folders; the folder's
# own desktop entry and the developer tool stay out, and nothing is left in
# /opt, which is not a Debian package's.
foreach(path ./${folder}/Inherit.txt ./${folder}/sabrimo.ini ./${folder}/sabrimo.desktop
             ./${folder}/sabrimo-amedas ./opt/)
  string(FIND "${listing}" " ${path}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the package holds ${path}")
  endif()
endforeach()
# No one but root may change what other users run or read: every entry is
# root's, a folder or program 0755, any other file 0644, and the only links
# are the two in /usr/bin.
string(REGEX REPLACE "(^|\n)(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--) root/root [^\n]*" "" others "${listing}")
string(REGEX REPLACE "(^|\n)lrwxrwxrwx root/root [^\n]* \\./usr/bin/sabrimo(-calc)? -> [^\n]*" "" others "${others}")
string(STRIP "${others}" others)
if(others)
  message(FATAL_ERROR "not root's alone, or a link elsewhere:\n${others}")
endif()
string(REGEX MATCHALL "\n-rwxr-xr-x [^\n]*" programs "\n${listing}")
list(LENGTH programs program_count)
if(NOT program_count EQUAL 2)
  message(FATAL_ERROR "executable files other than the two programs:\n${programs}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" Depends OUTPUT_VARIABLE depends)
foreach(package libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins qt6-translations-l10n
                fonts-ipafont-gothic)
  if(NOT depends MATCHES "(^|, )${package}( |,|\n|$)")
    message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --ctrl-tarfile "${deb}" OUTPUT_FILE "${WORK}/control.tar")
file(ARCHIVE_EXTRACT INPUT "${WORK}/control.tar" DESTINATION "${WORK}/control")
execute_process(COMMAND test -x "${WORK}/control/postinst" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the package has no executable postinst")
endif()
# Nothing runs on removal or purge: the users' files are theirs.
foreach(script prerm postrm preinst)
  if(EXISTS "${WORK}/control/${script}")
    message(FATAL_ERROR "the package has a ${script}")
  endif()
endforeach()
file(READ "${WORK}/control/postinst" postinst)
if(postinst MATCHES "addgroup|adduser|chgrp|--add")
  message(FATAL_ERROR "the postinst gives a folder to a group")
endif()

# Upgrading from a package that gave /opt/sabrimo to the group "sabrimo"
# takes that back, in the folder dpkg leaves when users' files are in it,
# and also when dpkg has removed it; an override the administrator set
# stays. Run against a scratch root with a stand-in dpkg-statoverride that
# keeps one override.
if(uid STREQUAL "0")
  set(stub "${WORK}/stub/dpkg-statoverride")
  file(WRITE "${stub}" "#!/bin/sh
state=\"$DPKG_ROOT/override\"
case \"$*\" in
  *--list*) [ -e \"$state\" ] && cat \"$state\" ;;
  *--remove*) rm \"$state\" ;;
  *) exit 2 ;;
esac
")
  file(CHMOD "${stub}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  # override set before : owner : group : mode after (- for no folder) : whether the override stays
  foreach(case "root sabrimo 2775:root:root:755:0" "root staff 2775:root:staff:2775:1"
               "root sabrimo 2775:-:-:-:0")
    string(REPLACE ":" ";" case "${case}")
    list(GET case 0 override)
    list(GET case 1 owner)
    list(GET case 2 group)
    list(GET case 3 mode)
    list(GET case 4 kept)
    set(root "${WORK}/postinst")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}")
    file(WRITE "${root}/override" "${override} /opt/sabrimo\n")
    if(NOT mode STREQUAL "-")
      file(MAKE_DIRECTORY "${root}/opt/sabrimo")
      execute_process(COMMAND chown root:staff "${root}/opt/sabrimo")
      execute_process(COMMAND chmod 2775 "${root}/opt/sabrimo")
    endif()
    execute_process(COMMAND env "DPKG_ROOT=${root}" "PATH=${WORK}/stub:$ENV{PATH}"
                            sh "${WORK}/control/postinst" configure 2.1.3.0
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    set(stat "-:-:-")
    if(EXISTS "${root}/opt/sabrimo")
      execute_process(COMMAND stat -c "%U:%G:%a" "${root}/opt/sabrimo" OUTPUT_VARIABLE stat
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    set(left 0)
    if(EXISTS "${root}/override")
      set(left 1)
    endif()
    if(NOT rc EQUAL 0 OR NOT stat STREQUAL "${owner}:${group}:${mode}" OR NOT left EQUAL kept)
      message(FATAL_ERROR "postinst after the override \"${override}\": status ${rc} ${err}, "
                          "folder ${stat}, override kept: ${left}")
    endif()
  endforeach()
else()
  message(STATUS "not root: the postinst is not run")
endif()

# dpkg itself, in a scratch root, upgrading from a package of the /opt
# layout of before and then purging: dpkg removes only the files the
# packages list, so the settings and tables users saved, in /opt/sabrimo
# and in their own data folders, stay as they were.
if(uid STREQUAL "0")
  set(root "${WORK}/dpkg-root")
  set(old "${WORK}/old")
  file(MAKE_DIRECTORY "${root}/var/lib/dpkg/info" "${root}/var/lib/dpkg/updates" "${root}/var/lib/dpkg/triggers"
                      "${old}/DEBIAN" "${old}/opt/sabrimo/examples")
  file(TOUCH "${root}/var/lib/dpkg/status" "${root}/var/lib/dpkg/available")
  file(WRITE "${old}/DEBIAN/control" "Package: sabrimo\nVersion: 2.1.3.0\nArchitecture: amd64\n"
             "Maintainer: SABRIMO <sabrimo@example.org>\nDescription: the /opt layout of before\n")
  file(WRITE "${old}/opt/sabrimo/sabrimo" "#!/bin/sh\n")
  file(WRITE "${old}/opt/sabrimo/sabrimo-calc" "#!/bin/sh\n")
  file(WRITE "${old}/opt/sabrimo/examples/Inherit.txt" ",,A\r\n")
  execute_process(COMMAND "${DPKG_DEB}" --root-owner-group --build "${old}" "${WORK}/old.deb"
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  function(dpkg)
    execute_process(COMMAND dpkg "--root=${root}" --log=/dev/null --force-script-chrootless --force-depends
                            ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "dpkg ${ARGN} failed (${rc}):\n${out}\n${err}")
    endif()
  endfunction()
  dpkg(--install "${WORK}/old.deb")
  # What users saved: beside the old programs (where a group could write)
  # and in a user's own data folder.
  set(saved "${root}/opt/sabrimo/sabrimo.ini" "${root}/opt/sabrimo/Inherit.txt"
            "${root}/home/u/.local/share/sabrimo/sabrimo.ini" "${root}/home/u/.local/share/sabrimo/Inherit.txt")
  foreach(file IN LISTS saved)
    file(WRITE "${file}" "saved as ${file}\n")
  endforeach()
  dpkg(--install "${deb}")
  foreach(gone sabrimo sabrimo-calc examples)
    if(EXISTS "${root}/opt/sabrimo/${gone}")
      message(FATAL_ERROR "the upgrade left the old /opt/sabrimo/${gone}")
    endif()
  endforeach()
  if(NOT EXISTS "${root}/${folder}/sabrimo-calc" OR NOT IS_SYMLINK "${root}/usr/bin/sabrimo")
    message(FATAL_ERROR "the upgrade did not install the programs")
  endif()
  dpkg(--purge sabrimo)
  foreach(file IN LISTS saved)
    file(READ "${file}" content)
    if(NOT content STREQUAL "saved as ${file}\n")
      message(FATAL_ERROR "the upgrade or the purge changed ${file}")
    endif()
  endforeach()
  if(EXISTS "${root}/${folder}" OR EXISTS "${root}/usr/bin/sabrimo")
    message(FATAL_ERROR "the purge left the package's files")
  endif()
endif()

execute_process(COMMAND "${DPKG_DEB}" -x "${deb}" "${WORK}/data" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${deb}")
endif()
set(data "${WORK}/data")

# The desktop entry starts the program by name with the file to open, and
# belongs to the windows Qt names "sabrimo".
set(entry "${data}/usr/share/applications/sabrimo.desktop")
file(STRINGS "${entry}" keys REGEX "^(Exec|Icon|MimeType|StartupWMClass)=")
if(NOT keys STREQUAL "Exec=sabrimo %f;Icon=sabrimo;MimeType=application/x-sabrimo-scenario\\;;StartupWMClass=sabrimo")
  message(FATAL_ERROR "desktop entry: ${keys}")
endif()
validate_desktop_entry("${entry}")

# The MIME type as the desktop's database takes it: *.sabrimo.
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(NOT UPDATE_MIME_DATABASE)
  message(FATAL_ERROR "update-mime-database is not installed (Debian package shared-mime-info)")
endif()
file(COPY "${data}/usr/share/mime/packages/sabrimo.xml" DESTINATION "${WORK}/mime/packages")
# (The scratch folder on the search path: nothing to note about it.)
execute_process(COMMAND env "XDG_DATA_DIRS=${WORK}" "${UPDATE_MIME_DATABASE}" "${WORK}/mime"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ "${WORK}/mime/globs2" globs)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT globs MATCHES "\n[0-9]+:application/x-sabrimo-scenario:\\*\\.sabrimo\n")
  message(FATAL_ERROR "the MIME type is not taken (${rc}): ${err}\n${globs}")
endif()

# The metainfo, as software centres read it with the desktop entry and
# icon it names (no network: the screenshots' addresses are checked once
# they are published).
execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net --pedantic "${data}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Validation was successful")
  message(FATAL_ERROR "appstreamcli rejects the metainfo (${rc}):\n${out}${err}")
endif()

# Each PNG icon has the size of its folder (the PNG header's width and height).
foreach(size IN LISTS ICON_SIZES)
  file(READ "${data}/usr/share/icons/hicolor/${size}x${size}/apps/sabrimo.png" header LIMIT 24 HEX)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" side "${side}")
  string(LENGTH "${side}" digits)
  math(EXPR padding "8 - ${digits}")
  string(REPEAT "0" ${padding} zeros)
  set(side "${zeros}${side}")
  if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${side}${side}")
    message(FATAL_ERROR "the ${size} px icon is not a PNG of ${size} x ${size}: ${header}")
  endif()
endforeach()

# The changelog names this version.
execute_process(COMMAND gzip -dc "${data}/usr/share/doc/sabrimo/changelog.Debian.gz"
                OUTPUT_FILE "${WORK}/changelog.Debian")
file(STRINGS "${WORK}/changelog.Debian" first LIMIT_COUNT 1)
if(NOT first MATCHES "^sabrimo \\(${VERSION}\\) ")
  message(FATAL_ERROR "the changelog begins: ${first}")
endif()

# The start and about windows read the version from the program's file:
# the strip keeps the block the build stored, byte for byte.
set(program "${data}/${folder}/sabrimo")
foreach(file built packaged)
  if(file STREQUAL built)
    set(from "${BUILT_PROGRAM}")
  else()
    set(from "${program}")
  endif()
  execute_process(COMMAND "${OBJCOPY}" --dump-section ".sabrimo.version=${WORK}/${file}.block" "${from}"
                                       "${WORK}/${file}.discard"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/${file}.block")
    message(FATAL_ERROR "no version block in the ${file} program (${rc}): ${err}")
  endif()
  file(READ "${WORK}/${file}.block" ${file}_block HEX)
endforeach()
string(HEX "${upstream_version}" version_hex)
string(REGEX REPLACE "(..)" "\\100" version_utf16 "${version_hex}")
if(NOT packaged_block STREQUAL built_block OR NOT packaged_block MATCHES "${version_utf16}")
  message(FATAL_ERROR "the packaged program's version block is not the one built with ${upstream_version}")
endif()

# lintian: no error and no warning. What it notes that is meant to be so
# is overridden in the package (packaging/lintian-overrides), and only
# that: the first upload closing no Debian bug, the example table in CP932,
# and the program's PDF and examples beside it rather than in /usr/share/doc.
execute_process(COMMAND "${LINTIAN}" --fail-on none --show-overrides "${deb}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" complaints "${out}")
string(REGEX MATCHALL "(^|\n)O: [^\n]*" overridden "${out}")
list(FILTER overridden EXCLUDE REGEX "^\n?O: sabrimo: (initial-upload-closes-no-bugs \\[usr/share/doc/sabrimo/changelog\\.Debian\\.gz:1\\]|national-encoding \\[${folder}/examples/Inherit\\.txt\\]|package-contains-documentation-outside-usr-share-doc \\[${folder}/(examples/Inherit\\.txt|[^/]*\\.pdf)\\])$")
if(NOT rc EQUAL 0 OR complaints OR overridden)
  message(FATAL_ERROR "lintian (${rc}):\n${out}\n${err}")
endif()

# The package's files as dpkg installs them (owners and modes kept where
# the test runs as root), for the test of a shared install.
execute_process(COMMAND "${DPKG_DEB}" -x "${deb}" "${WORK}/root" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${deb}")
endif()
message(STATUS "package ${deb}: complete")
