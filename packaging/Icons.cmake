# The program's icon as PNGs, drawn at build time from packaging/sabrimo.svg
# by render_icon (Qt Svg, on the build machine only).
#
#   sabrimo_render_icon(<size> <output.png>)
# adds the command that draws one PNG of <size> x <size> pixels; call it in
# the directory whose targets use the PNG (a generated file is known only
# there). SABRIMO_ICON_SIZES are the hicolor sizes the package installs.
# Included by every directory that draws icons: the variables are set in
# each, the tool is made once.

set(SABRIMO_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/sabrimo.svg)
set(SABRIMO_ICON_SIZES 16 32 48 64 128 256)

# A cross build has the renderer of its Linux build (cmake/HostTools.cmake).
if(NOT TARGET render_icon)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Gui Svg)
  add_executable(render_icon ${CMAKE_CURRENT_LIST_DIR}/render_icon.cpp)
  target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
endif()

function(sabrimo_render_icon size output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND render_icon ${SABRIMO_ICON_SVG} ${size} ${output}
    DEPENDS render_icon ${SABRIMO_ICON_SVG}
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
endfunction()
