# Helpers shared by every target of the project.
#
# Subsystem folders build shared libraries: static registrars (type and QML
# registrations queued from file-scope objects) must run in every program that
# links a subsystem, and a shared library runs all of its static initialisers
# when it is loaded, where a static archive would drop unreferenced objects.

set(ZEL_ISOLATED_RUNNER "${PROJECT_SOURCE_DIR}/tests/support/run-isolated.sh")

function(zel_apply_strictness target)
    target_compile_definitions(${target} PRIVATE
        # File, line and function reach the log in release builds too.
        QT_MESSAGELOGCONTEXT
        QT_NO_CAST_FROM_ASCII
        QT_NO_CAST_FROM_BYTEARRAY
        QT_NO_URL_CAST_FROM_STRING
        QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
        QT_NO_FOREACH
        QT_DISABLE_DEPRECATED_BEFORE=0x060400)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
        $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow-uncaptured-local,-Wshadow=local>
        # Qt's logging macros take a category alone (qCDebug(lc) << ...), which
        # C++20 allows and clang's pedantic C++17 mode reports.
        $<$<CXX_COMPILER_ID:Clang>:-Wno-gnu-zero-variadic-macro-arguments>)
    if(ZEL_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# zel_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(zel_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC
        "${CMAKE_CURRENT_SOURCE_DIR}"
        "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    # Keep a library that is linked only for its static registrars.
    target_link_options(${name} INTERFACE "LINKER:--no-as-needed")
    zel_apply_strictness(${name})
endfunction()

# zel_test_timeout(<test> <seconds>): the test's limit, for the ordinary build.
# Instrumented code runs several times slower, so a sanitizer build scales it
# by ZEL_SANITIZE_TIMEOUT_FACTOR; the ordinary build's limits stay as written.
set(ZEL_SANITIZE_TIMEOUT_FACTOR 3 CACHE STRING "Test time limits are multiplied by this in a ZEL_SANITIZE build")
function(zel_test_timeout test seconds)
    if(NOT ZEL_SANITIZE STREQUAL "")
        math(EXPR seconds "${seconds} * ${ZEL_SANITIZE_TIMEOUT_FACTOR}")
    endif()
    set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
endfunction()

# zel_add_test(<name> SOURCES ... LIBS ... [TIMEOUT s] [LABELS ...] [RESOURCE_LOCK ...])
# Every test runs offscreen with its own temporary HOME, XDG_* and TMPDIR.
function(zel_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS;RESOURCE_LOCK" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # With Qt Widgets linked into every test, QTEST_MAIN starts the same
    # application class everywhere, so one precompiled Qt Test serves all.
    target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets zel_testsupport ${ARG_LIBS})
    zel_apply_strictness(${name})
    zel_moc_test_sources(${name})
    if(TARGET zel_testpch)
        target_precompile_headers(${name} REUSE_FROM zel_testpch)
        # Where AUTOMOC stays, its extra unit is mostly empty (a test's moc
        # output is included by its own source): loading the header would be
        # all of its time.
        get_target_property(automoc ${name} AUTOMOC)
        if(automoc)
            set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endif()
    add_test(NAME ${name} COMMAND "${ZEL_ISOLATED_RUNNER}" $<TARGET_FILE:${name}>)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    zel_test_timeout(${name} ${ARG_TIMEOUT})
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    if(ARG_RESOURCE_LOCK)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
    endif()
endfunction()

# zel_add_benchmark(<name> SOURCES ... LIBS ...): built, never run by CTest.
function(zel_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    zel_apply_strictness(${name})
    set_property(GLOBAL APPEND PROPERTY ZEL_BENCHMARKS ${name})
endfunction()

# ZEL_SANITIZE builds every target with sanitizers:
# - "thread": ThreadSanitizer. Qt itself is not instrumented;
#   zel_sanitizer_support() gives a test what it needs to be checked under the
#   sanitizer all the same.
# - "address": AddressSanitizer with UndefinedBehaviorSanitizer (and
#   LeakSanitizer); any finding ends the program (scripts/sanitize.sh).
# - "fuzzer": the same, plus libFuzzer's coverage instrumentation of every
#   library, so that the harnesses under fuzz/ see inside the parsers they
#   call (clang only; scripts/fuzz.sh).
function(zel_enable_sanitizer)
    if(ZEL_SANITIZE STREQUAL "")
        return()
    elseif(ZEL_SANITIZE STREQUAL "thread")
        # Reports need lines, not variables: line tables and light optimisation
        # keep this second build of the libraries short.
        add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
        add_link_options(-fsanitize=thread)
    elseif(ZEL_SANITIZE STREQUAL "address")
        add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        add_link_options(-fsanitize=address,undefined)
    elseif(ZEL_SANITIZE STREQUAL "fuzzer")
        if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            message(FATAL_ERROR "ZEL_SANITIZE=fuzzer needs clang (CXX=clang++-14)")
        endif()
        add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
            -fno-omit-frame-pointer)
        add_link_options(-fsanitize=address,undefined)
    else()
        message(FATAL_ERROR "ZEL_SANITIZE: unknown sanitizer '${ZEL_SANITIZE}' (known: thread, address, fuzzer)")
    endif()
endfunction()

# zel_test_shows_web_pages(<test>...): the tests show pages in Qt WebEngine.
# Its Chromium (Debian's build, not instrumented) frees some of its own objects
# with a sized delete whose size is not the one allocated, which
# AddressSanitizer reports as a new-delete type mismatch inside Qt WebEngine.
# That one check is off in these tests only; every other check stays on.
function(zel_test_shows_web_pages)
    if(ZEL_SANITIZE STREQUAL "address" OR ZEL_SANITIZE STREQUAL "fuzzer")
        set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION
            "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0")
    endif()
endfunction()

# zel_threaded_model_test(<test>): marks a test of models that threads share.
# These tests also make up the ThreadSanitizer build of scripts/test.sh, which
# builds the target zel_threaded_model_tests and runs the label
# "threaded-models".
function(zel_threaded_model_test test)
    set_property(TEST ${test} APPEND PROPERTY LABELS threaded-models)
    if(NOT TARGET zel_threaded_model_tests)
        add_custom_target(zel_threaded_model_tests)
    endif()
    add_dependencies(zel_threaded_model_tests ${test})
    zel_sanitizer_support(${test})
endfunction()

# zel_sanitizer_support(<test>): in a ThreadSanitizer build, teaches the
# sanitizer Qt's read-write lock and wait condition (see tests/support/tsan)
# and makes any report fail the test.
function(zel_sanitizer_support test)
    if(NOT ZEL_SANITIZE STREQUAL "thread")
        return()
    endif()
    target_sources(${test} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/tsan/qreadwritelockannotations.cpp"
        "${PROJECT_SOURCE_DIR}/tests/support/tsan/qwaitconditionannotations.cpp")
    target_link_libraries(${test} PRIVATE ${CMAKE_DL_LIBS})
    # Exported, so that the libraries' calls to the lock reach these definitions too.
    set_target_properties(${test} PROPERTIES ENABLE_EXPORTS ON)
    # ignore_noninstrumented_modules: Qt is not built with the sanitizer, and
    # the C library calls it makes (the free() that ends a QVariant's share of
    # a string, the condition variables of QThread and QtTest's watchdog) come
    # without the reference counts and locks that order them, which the
    # sanitizer cannot see inside Qt. Those calls are left out; every access
    # made by our code, inline Qt code included, stays checked.
    set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "TSAN_OPTIONS=halt_on_error=1 exitcode=66 second_deadlock_stack=1 ignore_noninstrumented_modules=1")
endfunction()
