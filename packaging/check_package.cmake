# cmake -DCPACK=<cpack> -DCONFIG=<build>/CPackConfig.cmake -DWORK=<scratch dir> -DDPKG_DEB=<dpkg-deb> -P check_package.cmake
#
# Builds the Debian package into a scratch folder and reads it back: the
# folder under /opt/sabrimo, the desktop entry and icon under /usr/share,
# no user file that an upgrade would overwrite, everything root's and
# writable by root alone, the dependencies and the maintainer scripts.
# Leaves the package's files, unpacked as dpkg installs them, in
# WORK/root for the test of a shared install.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -B "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB deb "${WORK}/sabrimo_*.deb")
if(NOT rc EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}\n${err}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --contents "${deb}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${deb}")
endif()
foreach(path ./opt/sabrimo/sabrimo ./opt/sabrimo/sabrimo-calc "./opt/sabrimo/SABRIMOマニュアル.pdf"
             ./opt/sabrimo/examples/Inherit.txt ./opt/sabrimo/examples/sabrimo.ini ./opt/sabrimo/sabrimo.svg
             ./usr/share/applications/sabrimo.desktop ./usr/share/icons/hicolor/scalable/apps/sabrimo.svg)
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}:\n${listing}")
  endif()
endforeach()
# The table and settings are the users', in their own folders; the folder's
# own desktop entry and the developer tool stay out.
foreach(path ./opt/sabrimo/Inherit.txt ./opt/sabrimo/sabrimo.ini ./opt/sabrimo/sabrimo.desktop
             ./opt/sabrimo/sabrimo-amedas)
  string(FIND "${listing}" " ${path}\n" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the package holds ${path}")
  endif()
endforeach()
# No one but root may change what other users run or read: every entry is
# root's, a folder or program 0755, any other file 0644.
string(REGEX REPLACE "(^|\n)(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--) root/root [^\n]*" "" others "${listing}")
string(STRIP "${others}" others)
if(others)
  message(FATAL_ERROR "not root's alone:\n${others}")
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
  message(FATAL_ERROR "the postinst gives the folder to a group")
endif()

# Upgrading from a package that gave the folder to the group "sabrimo"
# takes that back; an override the administrator set stays. Run against a
# scratch root with a stand-in dpkg-statoverride that keeps one override.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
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
  # override set before : owner : group : mode after : whether the override stays
  foreach(case "root sabrimo 2775:root:root:755:0" "root staff 2775:root:staff:2775:1")
    string(REPLACE ":" ";" case "${case}")
    list(GET case 0 override)
    list(GET case 1 owner)
    list(GET case 2 group)
    list(GET case 3 mode)
    list(GET case 4 kept)
    set(root "${WORK}/upgrade")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/opt/sabrimo")
    file(WRITE "${root}/override" "${override} /opt/sabrimo\n")
    execute_process(COMMAND chown root:staff "${root}/opt/sabrimo")
    execute_process(COMMAND chmod 2775 "${root}/opt/sabrimo")
    execute_process(COMMAND env "DPKG_ROOT=${root}" "PATH=${WORK}/stub:$ENV{PATH}"
                            sh "${WORK}/control/postinst" configure 1.0
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    execute_process(COMMAND stat -c "%U:%G:%a" "${root}/opt/sabrimo" OUTPUT_VARIABLE stat
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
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

execute_process(COMMAND "${DPKG_DEB}" --fsys-tarfile "${deb}" OUTPUT_FILE "${WORK}/data.tar")
file(ARCHIVE_EXTRACT INPUT "${WORK}/data.tar" DESTINATION "${WORK}/data"
     PATTERNS ./usr/share/applications/sabrimo.desktop)
file(STRINGS "${WORK}/data/usr/share/applications/sabrimo.desktop" exec REGEX "^(Exec|Icon)=")
if(NOT exec STREQUAL "Exec=\"/opt/sabrimo/sabrimo\";Icon=sabrimo")
  message(FATAL_ERROR "desktop entry: ${exec}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/validate_desktop.cmake")
validate_desktop_entry("${WORK}/data/usr/share/applications/sabrimo.desktop")
# The package's files as dpkg installs them (owners and modes kept where
# the test runs as root), for the test of a shared install.
execute_process(COMMAND "${DPKG_DEB}" -x "${deb}" "${WORK}/root" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${deb}")
endif()
message(STATUS "package ${deb}: complete")
