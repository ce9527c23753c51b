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
