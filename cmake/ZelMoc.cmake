# moc reads every header it can reach from a target's include folders. The
# compiler's own folders (the C and C++ standard libraries) add nothing to its
# output but take most of its time, so every target's automatic moc runs
# through a wrapper that leaves them out.

get_target_property(_zel_moc Qt6::moc IMPORTED_LOCATION)
if(NOT _zel_moc)
    get_target_property(_zel_moc Qt6::moc LOCATION)
endif()
set(ZEL_MOC_REAL "${_zel_moc}")
set(_zel_skipped ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES} ${CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES})
list(REMOVE_DUPLICATES _zel_skipped)
list(JOIN _zel_skipped "\n" ZEL_MOC_SKIPPED_INCLUDES)
set(ZEL_MOC_WRAPPER "${CMAKE_BINARY_DIR}/moc-without-system-headers.sh")
configure_file("${CMAKE_CURRENT_LIST_DIR}/moc-without-system-headers.sh.in" "${ZEL_MOC_WRAPPER}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# zel_moc_without_system_headers(<dir>): every target of <dir> and its
# subfolders that runs moc uses the wrapper. Called once all targets exist.
function(zel_moc_without_system_headers dir)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${ZEL_MOC_WRAPPER}")
        endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        zel_moc_without_system_headers("${subdir}")
    endforeach()
endfunction()

# zel_moc_test_sources(<target>): a test program whose own headers declare no
# Q_OBJECT runs moc directly on each source that includes its "<name>.moc",
# instead of through AUTOMOC. AUTOMOC's bookkeeping step per program and the
# mostly empty unit it compiles took several times as long as moc itself.
function(zel_moc_test_sources target)
    get_target_property(sources ${target} SOURCES)
    set(mocced)
    foreach(source IN LISTS sources)
        get_filename_component(path "${source}" ABSOLUTE)
        get_filename_component(name "${source}" NAME_WE)
        get_filename_component(extension "${source}" LAST_EXT)
        if(extension MATCHES "^\\.(h|hpp)$")
            file(STRINGS "${path}" declarations REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
            if(declarations)
                return()
            endif()
        elseif(extension STREQUAL ".cpp")
            file(STRINGS "${path}" included REGEX "^#include \"${name}\\.moc\"" LIMIT_COUNT 1)
            if(included)
                list(APPEND mocced "${path}")
            endif()
        endif()
    endforeach()

    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
    set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    # Not the folder of moc's own output: moc would find the file there and
    # name it among the output's own dependencies.
    set(includes "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,/${target}_moc$>")
    foreach(path IN LISTS mocced)
        get_filename_component(name "${path}" NAME_WE)
        set(output "${folder}/${name}.moc")
        add_custom_command(OUTPUT "${output}"
            COMMAND "${ZEL_MOC_WRAPPER}" "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
                "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>" --output-dep-file -o "${output}" "${path}"
            DEPENDS "${path}" "${ZEL_MOC_WRAPPER}"
            DEPFILE "${output}.d"
            COMMAND_EXPAND_LISTS VERBATIM
            COMMENT "moc ${name}.cpp")
        target_sources(${target} PRIVATE "${output}")
    endforeach()
    target_include_directories(${target} PRIVATE "${folder}")
endfunction()
