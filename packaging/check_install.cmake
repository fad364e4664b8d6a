# cmake -DBUILD=<build dir> -DWORK=<scratch dir> -P check_install.cmake
#
# Installs the build into a fresh folder as a user would, checks that the
# folder holds everything the programs need, that a second install keeps the
# user's table, and that sabrimo-calc started from elsewhere computes from
# the files beside it, the folder being writable, and makes no data folder
# of the user's.
include("${CMAKE_CURRENT_LIST_DIR}/validate_desktop.cmake")
file(REMOVE_RECURSE "${WORK}")
set(dir "${WORK}/SABRIMO 2")   # a folder name with a blank, as users choose them
set(elsewhere "${WORK}/elsewhere")
set(home "${WORK}/home")
file(MAKE_DIRECTORY "${elsewhere}" "${home}")

function(install_folder)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${dir}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

function(require_file path)
  if(NOT EXISTS "${dir}/${path}" OR IS_DIRECTORY "${dir}/${path}")
    message(FATAL_ERROR "missing from the install folder: ${path}")
  endif()
endfunction()

install_folder()
foreach(path sabrimo sabrimo-calc "SABRIMOマニュアル.pdf" sabrimo.svg sabrimo.desktop
             examples/Inherit.txt examples/sabrimo.ini)
  require_file("${path}")
endforeach()
foreach(program sabrimo sabrimo-calc)
  execute_process(COMMAND test -x "${dir}/${program}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} is not executable")
  endif()
endforeach()
if(EXISTS "${dir}/sabrimo-amedas")
  message(FATAL_ERROR "the developer tool sabrimo-amedas was installed")
endif()

# The desktop entry starts the program of this folder, with the file to
# open and its icon.
file(STRINGS "${dir}/sabrimo.desktop" exec REGEX "^Exec=")
file(STRINGS "${dir}/sabrimo.desktop" icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=\"${dir}/sabrimo\" %f" OR NOT icon STREQUAL "Icon=${dir}/sabrimo.svg")
  message(FATAL_ERROR "desktop entry points elsewhere: ${exec} ${icon}")
endif()
validate_desktop_entry("${dir}/sabrimo.desktop")

# The install writes no file of the user's: the first start of
# sabrimo-calc, from another folder, copies the example settings and table
# beside itself and computes the worked example of two lines at 50 %, one
# race.
foreach(path Inherit.txt sabrimo.ini)
  if(EXISTS "${dir}/${path}")
    message(FATAL_ERROR "the install wrote ${path}, which is the user's")
  endif()
endforeach()
execute_process(COMMAND env --unset=XDG_DATA_HOME "HOME=${home}" "${dir}/sabrimo-calc" leaf
                WORKING_DIRECTORY "${elsewhere}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sabrimo-calc leaf failed (${rc}): ${err}")
endif()
string(REGEX MATCH "^record,series,generation,value\n" heading "${out}")
string(REGEX MATCHALL "\n系統1,Lesions," line1 "${out}")
string(REGEX MATCHALL "\n系統2,Lesions," line2 "${out}")
list(LENGTH line1 generations1)
list(LENGTH line2 generations2)
# The default of four generations for each line of the example.
if(NOT heading OR NOT generations1 EQUAL 4 OR NOT generations2 EQUAL 4)
  message(FATAL_ERROR "unexpected output of sabrimo-calc leaf:\n${out}")
endif()
file(GLOB_RECURSE strays LIST_DIRECTORIES true "${elsewhere}/*" "${home}/*")
if(strays)
  message(FATAL_ERROR "sabrimo-calc wrote outside its folder: ${strays}")
endif()
# A table the user has edited survives installing again.
file(WRITE "${dir}/Inherit.txt" ",,A\r\n\r\nR1,,1\r\n")
install_folder()
file(READ "${dir}/Inherit.txt" table HEX)
if(NOT table STREQUAL "2c2c410d0a0d0a52312c2c310d0a")
  message(FATAL_ERROR "a second install replaced the user's Inherit.txt")
endif()

message(STATUS "install folder ${dir}: complete")
