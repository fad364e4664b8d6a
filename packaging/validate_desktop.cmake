# validate_desktop_entry(<file>): the desktop entry passes the desktop's own
# check (desktop-file-validate, given as DESKTOP_FILE_VALIDATE) without an
# error, a warning or a hint.
function(validate_desktop_entry entry)
  if(NOT DESKTOP_FILE_VALIDATE)
    message(FATAL_ERROR "desktop-file-validate is not installed (Debian package desktop-file-utils)")
  endif()
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop entry ${entry} fails desktop-file-validate (${rc}):\n${out}${err}")
  endif()
endfunction()
