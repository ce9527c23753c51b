# liblinphone 5.1 and its media stack, as one imported target `Zel::Linphone`.
#
# Debian's linphone.pc has an empty "Libs:" and "Version:" line, so the library
# itself is found by name and the version is checked on mediastreamer, which is
# released in step with it. An imported target hands its include folders to
# consumers as system folders, so the library's own warnings never fail our
# -Werror build.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZEL_LINPHONE_DEPS REQUIRED IMPORTED_TARGET GLOBAL
    linphone mediastreamer>=5.1 belle-sip bctoolbox ortp)
find_library(ZEL_LINPHONE_LIBRARY NAMES linphone REQUIRED)

if(NOT TARGET Zel::Linphone)
    add_library(Zel::Linphone INTERFACE IMPORTED GLOBAL)
    target_link_libraries(Zel::Linphone INTERFACE PkgConfig::ZEL_LINPHONE_DEPS "${ZEL_LINPHONE_LIBRARY}")
endif()
