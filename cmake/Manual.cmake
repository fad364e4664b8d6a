# The user manual: manual/SABRIMOマニュアル.md set as a PDF beside the
# program, where the main window's help menu lists it. The version named in
# the text is the project's; an edited manual reconfigures and reprints.
# Its pictures (![caption](path), paths relative to the manual's folder in
# the source tree) are printed into the PDF: an edited picture reprints it.
set(manual_name "SABRIMOマニュアル")
set(manual_folder ${CMAKE_CURRENT_SOURCE_DIR}/manual)
set(manual_source ${manual_folder}/${manual_name}.md)
set(manual_text ${CMAKE_CURRENT_BINARY_DIR}/manual/${manual_name}.md)
configure_file(${manual_source} ${manual_text} @ONLY)

file(READ ${manual_source} manual_markdown)
string(REGEX MATCHALL "!\\[[^]]*\\]\\([^)]+\\)" manual_picture_links "${manual_markdown}")
set(manual_pictures)
foreach(link IN LISTS manual_picture_links)
  string(REGEX REPLACE "^.*\\(([^)]+)\\)$" "\\1" picture "${link}")
  get_filename_component(picture "${picture}" ABSOLUTE BASE_DIR ${manual_folder})
  list(APPEND manual_pictures ${picture})
endforeach()

get_target_property(sabrimo_folder sabrimo RUNTIME_OUTPUT_DIRECTORY)
if(NOT sabrimo_folder)
  get_target_property(sabrimo_folder sabrimo BINARY_DIR)
endif()
set(SABRIMO_MANUAL_PDF ${sabrimo_folder}/${manual_name}.pdf)

add_custom_command(OUTPUT ${SABRIMO_MANUAL_PDF}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:render_manual> ${manual_text} ${manual_folder} ${SABRIMO_MANUAL_PDF}
  DEPENDS render_manual ${manual_text} ${manual_pictures}
  COMMENT "Printing ${manual_name}.pdf"
  VERBATIM)
add_custom_target(sabrimo_manual ALL DEPENDS ${SABRIMO_MANUAL_PDF})
# The help menu opens the PDF beside the program: building the program prints it.
add_dependencies(sabrimo sabrimo_manual)

# The printed manual, checked where the build left it (added before
# include(CTest), which defines BUILD_TESTING).
# The test lays the manual out as the renderer did: where the renderer ran.
if((NOT DEFINED BUILD_TESTING OR BUILD_TESTING) AND NOT CMAKE_CROSSCOMPILING)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
  add_executable(tst_manual_pdf tools/render_manual/tst_manual_pdf.cpp)
  target_link_libraries(tst_manual_pdf PRIVATE render_manual_layout Qt6::Gui Qt6::Test)
  target_compile_definitions(tst_manual_pdf PRIVATE QT_NO_CAST_FROM_ASCII
    SABRIMO_MANUAL_PDF="${SABRIMO_MANUAL_PDF}" SABRIMO_MANUAL_TEXT="${manual_text}"
    SABRIMO_MANUAL_FOLDER="${manual_folder}")
  add_test(NAME tst_manual_pdf COMMAND tst_manual_pdf)
  set_tests_properties(tst_manual_pdf PROPERTIES LABELS install ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
