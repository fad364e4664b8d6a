# The build-time tools of a cross build (a Windows build made on Linux):
# the version block writer, the manual's and the icon's renderers, taken
# from a Linux build of the same source, SABRIMO_HOST_BUILD, as Qt takes
# its own tools from QT_HOST_PATH. scripts/windows.sh builds them there.
set(SABRIMO_HOST_BUILD "" CACHE PATH "A Linux build of this source whose tools a cross build runs")
if(NOT IS_DIRECTORY "${SABRIMO_HOST_BUILD}")
  message(FATAL_ERROR "A cross build needs SABRIMO_HOST_BUILD, a Linux build of this source with its tools built")
endif()
foreach(tool make_version_block:tools render_manual:tools/render_manual render_icon:app)
  string(REPLACE ":" ";" parts ${tool})
  list(GET parts 0 name)
  list(GET parts 1 folder)
  set(location ${SABRIMO_HOST_BUILD}/${folder}/${name})
  if(NOT EXISTS ${location})
    message(FATAL_ERROR "The host tool ${location} is missing: build the target ${name} in ${SABRIMO_HOST_BUILD} first")
  endif()
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${location})
endforeach()
