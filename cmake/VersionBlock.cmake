# sabrimo_embed_version_block(<target> <file-version>)
#
# Gives an executable the version block the start and about windows read:
# at build time make_version_block writes the block (translation 0x0411 /
# 0x03A4; FileVersion and ProductVersion = <file-version>, ProductName
# SABRIMO, InternalName <target>). On Linux objcopy stores it in the linked
# file as the section .sabrimo.version, which is not loaded at run time;
# the reader takes it from the file on disk, and strip leaves it in place.
# On Windows it is the version resource.
#
# Call it in the directory that defines <target>: a POST_BUILD step can only
# be attached there.
function(sabrimo_embed_version_block target file_version)
    get_target_property(target_dir ${target} SOURCE_DIR)
    if(NOT target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
        message(FATAL_ERROR
            "sabrimo_embed_version_block(${target}) must be called in ${target_dir}")
    endif()
    if(NOT CMAKE_OBJCOPY)
        find_program(CMAKE_OBJCOPY objcopy REQUIRED)
    endif()

    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_version)
    set(block ${dir}/version.bin)
    # The block is remade when these values change, not only when the tool does.
    file(CONFIGURE OUTPUT ${dir}/values.txt CONTENT "${file_version}\n${target}\n")
    add_custom_command(OUTPUT ${block}
        COMMAND make_version_block
            --output ${block}
            --file-version ${file_version}
            --string ProductName=SABRIMO
            --string InternalName=${target}
        DEPENDS make_version_block ${dir}/values.txt
        COMMENT "Writing the version block of ${target}"
        VERBATIM)
    add_custom_target(${target}_version_block DEPENDS ${block})
    add_dependencies(${target} ${target}_version_block)

    if(WIN32)
        # On Windows the block is the executable's version resource (type
        # RT_VERSION, 16), which the version API reads; the resource
        # compiler takes the bytes as they are.
        file(CONFIGURE OUTPUT ${dir}/version.rc CONTENT "1 16 \"${block}\"\n")
        target_sources(${target} PRIVATE ${dir}/version.rc)
        set_source_files_properties(${dir}/version.rc PROPERTIES OBJECT_DEPENDS ${block})
        return()
    endif()

    # A new block relinks the executable, and every link is followed by
    # storing the block again, so the file on disk always carries the current one.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${block})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY}
            --remove-section .sabrimo.version
            --add-section .sabrimo.version=${block}
            --set-section-flags .sabrimo.version=noload,readonly
            $<TARGET_FILE:${target}>
        COMMENT "Storing the version block in ${target}"
        VERBATIM)
endfunction()
