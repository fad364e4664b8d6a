# cmake -DCPACK=<cpack> -DCONFIG=<build>/CPackConfig.cmake -DWORK=<scratch dir> -DDPKG_DEB=<dpkg-deb> -P check_package.cmake
#
# Builds the Debian package into a scratch folder and reads it back: the
# folder under /opt/sabrimo, the desktop entry and icon under /usr/share,
# no user file that an upgrade would overwrite, nothing writable by all,
# the dependencies and the maintainer scripts.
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
# The table and settings are the users' (the postinst copies the example
# table once); the folder's own desktop entry and the developer tool stay out.
foreach(path ./opt/sabrimo/Inherit.txt ./opt/sabrimo/sabrimo.ini ./opt/sabrimo/sabrimo.desktop
             ./opt/sabrimo/sabrimo-amedas)
  string(FIND "${listing}" " ${path}\n" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the package holds ${path}")
  endif()
endforeach()
string(REGEX MATCH "(^|\n)[-d].......w[^\n]*" writable "${listing}")
if(writable)
  message(FATAL_ERROR "writable by everyone: ${writable}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" Depends OUTPUT_VARIABLE depends)
foreach(package libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic adduser)
  if(NOT depends MATCHES "(^|, )${package}( |,|\n|$)")
    message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --ctrl-tarfile "${deb}" OUTPUT_FILE "${WORK}/control.tar")
file(ARCHIVE_EXTRACT INPUT "${WORK}/control.tar" DESTINATION "${WORK}/control")
foreach(script postinst postrm)
  execute_process(COMMAND test -x "${WORK}/control/${script}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the package has no executable ${script}")
  endif()
endforeach()
file(READ "${WORK}/control/postinst" postinst)
if(NOT postinst MATCHES "dpkg-statoverride --update --add root sabrimo 2775")
  message(FATAL_ERROR "the postinst does not hand the folder to the group sabrimo")
endif()

execute_process(COMMAND "${DPKG_DEB}" --fsys-tarfile "${deb}" OUTPUT_FILE "${WORK}/data.tar")
file(ARCHIVE_EXTRACT INPUT "${WORK}/data.tar" DESTINATION "${WORK}/data"
     PATTERNS ./usr/share/applications/sabrimo.desktop)
file(STRINGS "${WORK}/data/usr/share/applications/sabrimo.desktop" exec REGEX "^(Exec|Icon)=")
if(NOT exec STREQUAL "Exec=\"/opt/sabrimo/sabrimo\";Icon=sabrimo")
  message(FATAL_ERROR "desktop entry: ${exec}")
endif()
message(STATUS "package ${deb}: complete")
