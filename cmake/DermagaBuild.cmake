# Compiler settings shared by every target of the project.

find_program(DERMAGA_CCACHE ccache)
if(DERMAGA_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${DERMAGA_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${DERMAGA_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Werror)
# g++ 12 reports -Wrestrict on ordinary std::string concatenation at -O3 (a known false
# positive of that release, fixed in 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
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
function(dermaga_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        DERMAGA_CONTENT_DIR="${DERMAGA_CONTENT_DIR}"
        DERMAGA_TOOLS_DIR="${DERMAGA_TOOLS_DIR}"
        DERMAGA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# dermaga_add_window_test(NAME SOURCES ... LIBS ...): a GoogleTest binary that opens a window.
# CTest runs it under Xvfb when xvfb-run is installed (its tests say they were skipped when no
# display can be had). Mesa keeps allocations for the process lifetime, which LeakSanitizer
# would report. Screenshots land in the build folder, to be looked at.
function(dermaga_add_window_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE DERMAGA_CONTENT_DIR="${DERMAGA_CONTENT_DIR}"
        DERMAGA_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    find_program(XVFB_RUN xvfb-run)
    if(XVFB_RUN)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
            "${XVFB_RUN};-a;-s;-screen 0 1280x720x24")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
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
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/corpus-${name})
    file(MAKE_DIRECTORY ${work})
    # New inputs go to the build folder; the committed seeds are only read.
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${DERMAGA_FUZZ_SECONDS}
             -timeout=10 -rss_limit_mb=2048 ${work} ${seeds})
endfunction()
