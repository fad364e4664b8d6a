# The Windows packages, made from the program folder as the Windows build
# installs it (its component "program"):
#
#   cmake --build build --target windows-packages
# stages that folder as windows/SABRIMO-<version> and makes
#   SABRIMO-<version>-setup.exe  the installer (NSIS): for the user who runs
#       it, without administrator rights, into %LOCALAPPDATA%\Programs\SABRIMO,
#       with the mark that keeps the user's files in %APPDATA%\SABRIMO
#       (packaging/windows/sabrimo.nsi.in);
#   SABRIMO-<version>-win64.zip  the same folder to unpack anywhere, without
#       the mark: unpacked where the user may write, the programs keep their
#       files beside themselves.
# The icon sabrimo.ico is drawn here and installed with the program.
#
# The same file is the packaging step itself when run as a script
# (cmake -P, below the module part), so that a folder laid out by hand can
# be packed as well:
#   cmake -DSTAGE=<folder> -DNSI=<build>/windows/sabrimo.nsi
#         -DMARK=<build>/windows/shared-install -DMAKENSIS=makensis
#         -DINSTALLER=<setup.exe> -DZIP=<zip> -P cmake/WindowsPackages.cmake
# The zip's top folder is named as STAGE is.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  foreach(input STAGE NSI MARK MAKENSIS INSTALLER ZIP)
    if(NOT DEFINED ${input})
      message(FATAL_ERROR "WindowsPackages.cmake run as a script needs -D${input}=...")
    endif()
  endforeach()
  foreach(program_file sabrimo.exe sabrimo-calc.exe sabrimo.ico)
    if(NOT EXISTS ${STAGE}/${program_file})
      message(FATAL_ERROR "${STAGE} is no program folder: ${program_file} is missing")
    endif()
  endforeach()
  # The mark is the installer's alone: in the zip it would send the files
  # of a folder unpacked on the desktop to %APPDATA%.
  if(EXISTS ${STAGE}/shared-install)
    message(FATAL_ERROR "${STAGE} holds the mark shared-install, which only the installer puts in")
  endif()

  # The installer's file list, made from the folder, so that the
  # uninstaller removes exactly what was installed. In an NSIS string "$"
  # is written "$$" and a quote "$\"".
  function(nsis_escaped path out)
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE "\"" "$\\\"" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
  endfunction()
  # A path in the program folder, as NSIS names it.
  function(nsis_installed path out)
    string(REPLACE "/" "\\" path "${path}")
    nsis_escaped("${path}" path)
    if(path)
      set(${out} "\"$INSTDIR\\${path}\"" PARENT_SCOPE)
    else()
      set(${out} "\"$INSTDIR\"" PARENT_SCOPE)
    endif()
  endfunction()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
  list(SORT files)
  set(folders "")
  foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    while(folder AND NOT folder IN_LIST folders)
      list(APPEND folders "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(SORT folders)
  set(install_lines "")
  set(remove_lines "")
  set(current_folder "-")
  foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    if(NOT folder STREQUAL current_folder)
      nsis_installed("${folder}" target)
      string(APPEND install_lines "  SetOutPath ${target}\n")
      set(current_folder "${folder}")
    endif()
    nsis_escaped("${STAGE}/${file}" source)
    nsis_installed("${file}" target)
    string(APPEND install_lines "  File \"${source}\"\n")
    string(APPEND remove_lines "  Delete ${target}\n")
  endforeach()
  # Deepest first: a folder goes once it is empty, and only then.
  list(REVERSE folders)
  foreach(folder IN LISTS folders)
    nsis_installed("${folder}" target)
    string(APPEND remove_lines "  RMDir ${target}\n")
  endforeach()
  get_filename_component(stage_parent ${STAGE} DIRECTORY)
  get_filename_component(stage_name ${STAGE} NAME)
  set(file_list ${stage_parent}/${stage_name}-files.nsh)
  file(WRITE ${file_list}
    "; The program folder's files, made by cmake/WindowsPackages.cmake from ${STAGE}.\n"
    "!macro SABRIMO_INSTALL_FILES\n${install_lines}!macroend\n"
    "!macro SABRIMO_REMOVE_FILES\n${remove_lines}!macroend\n")

  # makensis reads the Japanese texts and file names only under a UTF-8
  # character set (under C it crashes), whatever the caller's locale.
  file(REMOVE ${INSTALLER})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
            ${MAKENSIS} -V2 -WX -INPUTCHARSET UTF8
            -DSABRIMO_FILES=${file_list} -DSABRIMO_MARK=${MARK} -DSABRIMO_ICON=${STAGE}/sabrimo.ico
            -DSABRIMO_OUTFILE=${INSTALLER} ${NSI}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT EXISTS ${INSTALLER})
    message(FATAL_ERROR "makensis could not make ${INSTALLER} (${status})")
  endif()

  # CMake's own zip writer marks the names as UTF-8 (general purpose bit
  # 11), by which Windows reads the manual's Japanese name as it is; Info-ZIP's
  # zip stores them unmarked, and Windows then reads them in its own code page.
  # It too archives Japanese names only under a UTF-8 character set.
  file(REMOVE ${ZIP})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
            ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip -- ${stage_name}
    WORKING_DIRECTORY ${stage_parent}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT EXISTS ${ZIP})
    message(FATAL_ERROR "Could not make ${ZIP} (${status})")
  endif()
  return()
endif()

set(windows_packages_script ${CMAKE_CURRENT_LIST_FILE})
set(windows_build ${CMAKE_BINARY_DIR}/windows)

# The icon: the drawing's PNGs in the sizes Windows shows (lists, the
# Start menu, Explorer's views), the largest kept as PNG, as Windows
# stores it, the others as bitmaps (icotool, Debian's icoutils).
find_program(SABRIMO_ICOTOOL icotool)
if(NOT SABRIMO_ICOTOOL)
  message(FATAL_ERROR "icotool (Debian's icoutils) is needed for the Windows program's icon")
endif()
include(${CMAKE_SOURCE_DIR}/packaging/Icons.cmake)
set(SABRIMO_WINDOWS_ICON ${windows_build}/sabrimo.ico)
set(icon_bitmaps)
foreach(size 16 24 32 48 64)
  set(png ${windows_build}/icons/sabrimo-${size}.png)
  sabrimo_render_icon(${size} ${png})
  list(APPEND icon_bitmaps ${png})
endforeach()
set(icon_large ${windows_build}/icons/sabrimo-256.png)
sabrimo_render_icon(256 ${icon_large})
add_custom_command(OUTPUT ${SABRIMO_WINDOWS_ICON}
  COMMAND ${SABRIMO_ICOTOOL} --create --output=${SABRIMO_WINDOWS_ICON} ${icon_bitmaps} --raw=${icon_large}
  DEPENDS ${icon_bitmaps} ${icon_large}
  COMMENT "Making sabrimo.ico"
  VERBATIM)
add_custom_target(sabrimo_windows_icon ALL DEPENDS ${SABRIMO_WINDOWS_ICON})
install(FILES ${SABRIMO_WINDOWS_ICON} DESTINATION . COMPONENT program)

# The mark the installer puts in the program folder (AppPaths::
# SharedInstallMark): its presence is what counts; the text tells a user who
# opens it why it is there.
set(SABRIMO_WINDOWS_MARK ${windows_build}/shared-install)
file(CONFIGURE OUTPUT ${SABRIMO_WINDOWS_MARK} NEWLINE_STYLE CRLF CONTENT
"このフォルダは SABRIMO のインストーラーが入れたプログラムのフォルダです。
sabrimo と sabrimo-calc は、設定 (sabrimo.ini)、系統・レース表 (Inherit.txt) を
このフォルダではなく %APPDATA%\\SABRIMO に置きます。そこにあるファイルとシナリオは、
アンインストールしても新しい版に入れ替えても消えません。
このファイル (shared-install) を消すと、設定と表がこのフォルダに置かれるようになります。
")

# The installer script, with the project's version and publisher.
set(SABRIMO_WINDOWS_NSI ${windows_build}/sabrimo.nsi)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/sabrimo.nsi.in ${SABRIMO_WINDOWS_NSI} @ONLY)

find_program(SABRIMO_MAKENSIS makensis)
set(stage ${windows_build}/SABRIMO-${PROJECT_VERSION})
set(installer ${CMAKE_BINARY_DIR}/SABRIMO-${PROJECT_VERSION}-setup.exe)
set(zip ${CMAKE_BINARY_DIR}/SABRIMO-${PROJECT_VERSION}-win64.zip)
if(SABRIMO_MAKENSIS)
  add_custom_target(windows-packages
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --config $<CONFIG> --component program --strip
            --prefix ${stage}
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DNSI=${SABRIMO_WINDOWS_NSI} -DMARK=${SABRIMO_WINDOWS_MARK}
            -DMAKENSIS=${SABRIMO_MAKENSIS} -DINSTALLER=${installer} -DZIP=${zip} -P ${windows_packages_script}
    BYPRODUCTS ${installer} ${zip}
    COMMENT "Making SABRIMO-${PROJECT_VERSION}-setup.exe and SABRIMO-${PROJECT_VERSION}-win64.zip"
    VERBATIM)
else()
  add_custom_target(windows-packages
    COMMAND ${CMAKE_COMMAND} -E echo "makensis (Debian's nsis) is needed for the Windows installer"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
add_dependencies(windows-packages sabrimo sabrimo-calc sabrimo_manual sabrimo_windows_icon)
