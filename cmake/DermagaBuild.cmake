# Compiler settings shared by every target of the project.

find_program(DERMAGA_CCACHE ccache)
if(DERMAGA_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${DERMAGA_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${DERMAGA_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Werror)
# g++ 12 reports -Wrestrict on ordinary std::string concatenation at -O3, and
# -Wmaybe-uninitialized on aggregates of strings and vectors built from braces (known false
# positives of that release, fixed in 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

if(DERMAGA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # Optimise a little: sanitised tests at -O0 are needlessly slow.
    add_compile_options(-O1)
endif()

if(DERMAGA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The content pack and the build-time tools, as seen from the binaries.
set(DERMAGA_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
set(DERMAGA_TOOLS_DIR ${PROJECT_SOURCE_DIR}/tools)

# dermaga_add_library(NAME ...): a module with public headers in include/
# and private sources in src/. Links are the only allowed edges between modules.
function(dermaga_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                       PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# dermaga_add_test(NAME SOURCES ... LIBS ...): one GoogleTest binary registered with CTest.
# Parameterised tests are named by their suites' name generators (NO_PRETTY_VALUES: CMake
# would append the printed parameter, often pages of bytes). Under DERMAGA_REQUIRE_ALL=1 a
# skipped test fails (tests/support/TestMain.cpp).
function(dermaga_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock dermaga_test_main)
    target_compile_definitions(${name} PRIVATE
        DERMAGA_CONTENT_DIR="${DERMAGA_CONTENT_DIR}"
        DERMAGA_TOOLS_DIR="${DERMAGA_TOOLS_DIR}"
        DERMAGA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# dermaga_add_window_test(NAME SOURCES ... LIBS ...): a GoogleTest binary that opens a window.
# CTest runs it on the one X server of the run (TestDisplay.sh, a CTest fixture, so `ctest -R`
# starts it too) when Xvfb is installed; without a display its tests say they were skipped.
# Mesa keeps allocations for the process lifetime, which LeakSanitizer would report.
# Screenshots land in the build folder, to be looked at.
function(dermaga_add_window_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest dermaga_test_main)
    target_compile_definitions(${name} PRIVATE DERMAGA_CONTENT_DIR="${DERMAGA_CONTENT_DIR}"
        DERMAGA_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    set(fixture)
    find_program(XVFB Xvfb)
    if(XVFB)
        dermaga_add_x_server_fixture()
        set(display ${PROJECT_SOURCE_DIR}/cmake/TestDisplay.sh)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
            "${display};run;${PROJECT_BINARY_DIR}/x-server")
        set(fixture FIXTURES_REQUIRED x_server)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" ${fixture})
endfunction()

# dermaga_add_window_command(NAME COMMAND ... [WORKING_DIRECTORY DIR] [FIXTURES ...]): a test
# that runs a command in a window, on the run's one X server (like dermaga_add_window_test);
# FIXTURES names further fixtures it requires. Without Xvfb there is no such test.
function(dermaga_add_window_command name)
    cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "COMMAND;FIXTURES" ${ARGN})
    find_program(XVFB Xvfb)
    if(NOT XVFB)
        return()
    endif()
    dermaga_add_x_server_fixture()
    add_test(NAME ${name}
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/TestDisplay.sh run ${PROJECT_BINARY_DIR}/x-server
            ${ARG_COMMAND}
        WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
    # Mesa keeps allocations for the process lifetime, which LeakSanitizer would report.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT ASAN_OPTIONS=detect_leaks=0
        FIXTURES_REQUIRED "x_server;${ARG_FIXTURES}")
endfunction()

# The CTest fixture that starts the X server before the first window test and stops it after
# the last.
function(dermaga_add_x_server_fixture)
    get_property(added GLOBAL PROPERTY DERMAGA_X_SERVER_FIXTURE)
    if(added)
        return()
    endif()
    set_property(GLOBAL PROPERTY DERMAGA_X_SERVER_FIXTURE TRUE)
    set(display ${PROJECT_SOURCE_DIR}/cmake/TestDisplay.sh)
    add_test(NAME x_server_start COMMAND ${display} start ${PROJECT_BINARY_DIR}/x-server)
    add_test(NAME x_server_stop COMMAND ${display} stop ${PROJECT_BINARY_DIR}/x-server)
    set_tests_properties(x_server_start PROPERTIES FIXTURES_SETUP x_server)
    set_tests_properties(x_server_stop PROPERTIES FIXTURES_CLEANUP x_server)
endfunction()

# dermaga_add_benchmark(NAME SOURCES ... LIBS ...): one Google Benchmark binary.
function(dermaga_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_compile_definitions(${name} PRIVATE
        DERMAGA_CONTENT_DIR="${DERMAGA_CONTENT_DIR}"
        DERMAGA_BENCH_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

# dermaga_add_fuzzer(NAME SOURCES ... LIBS ...): a libFuzzer target, built only with
# DERMAGA_FUZZ (clang). scripts/test runs each for a short while.
function(dermaga_add_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT DERMAGA_FUZZ)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    # Every target may use the shared checks in support/.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/corpus-${name})
    file(MAKE_DIRECTORY ${work})
    # New inputs go to the build folder; the committed seeds are only read.
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${DERMAGA_FUZZ_SECONDS}
             -timeout=10 -rss_limit_mb=2048 ${work} ${seeds})
endfunction()
