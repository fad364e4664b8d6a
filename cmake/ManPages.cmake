# The manual pages of sabrimo and sabrimo-calc (section 1), written at
# build time by make_manpage from the same command tables as the programs'
# --help texts, so that the two never disagree; and their gzipped copies
# for the package (gzip -9n: no name or time inside, the same bytes at every
# build). SABRIMO_MAN_PAGES lists the gzipped pages for the install.
set(man_folder ${CMAKE_BINARY_DIR}/man)
# The date in the footer: today, or SOURCE_DATE_EPOCH's day when it is set.
string(TIMESTAMP man_date "%Y-%m-%d" UTC)
set(SABRIMO_MAN_PAGES)
set(man_outputs)
foreach(program sabrimo sabrimo-calc)
  set(page ${man_folder}/${program}.1)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_folder}
    COMMAND make_manpage ${program} ${PROJECT_VERSION} ${man_date} ${page}
    COMMAND gzip -9nkf ${page}
    DEPENDS make_manpage
    COMMENT "Writing the manual page ${program}.1"
    VERBATIM)
  list(APPEND SABRIMO_MAN_PAGES ${page}.gz)
  list(APPEND man_outputs ${page} ${page}.gz)
endforeach()
add_custom_target(sabrimo_man_pages ALL DEPENDS ${man_outputs})
