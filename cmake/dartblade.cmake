# One place for warnings, sanitizers and the shape of our targets.

if(DARTBLADE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

function(dartblade_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(DARTBLADE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            # GCC 12's flow-based bounds warnings misfire on sanitizer-instrumented -O2 code and on -O3
            # code (GCC bugs 105651, 105329): a sort of at most four floats, a string literal joined
            # to a temporary string. They stay visible as warnings; the sanitizer run checks those
            # bounds at run time.
            target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=restrict
                                                     -Wno-error=stringop-overflow)
        endif()
    endif()
endfunction()

# dartblade_library(name SOURCES a.cpp b.cpp LIBS dep1 dep2)
# A static library whose headers are included relative to src/.
function(dartblade_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    dartblade_target_options(${name})
endfunction()

# dartblade_test(name SOURCES a_test.cpp LIBS lib1)
function(dartblade_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    dartblade_target_options(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "DARTBLADE_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# dartblade_replay_test(name SOURCES a_test.cpp [LIBS lib1]): a test that runs the shipped executable
# headless on recorded input. It sees DARTBLADE_EXE, and DARTBLADE_REPLAYS, DARTBLADE_MAPS and
# DARTBLADE_SOURCE_CONTENT: the folder's replays/ and maps/ and the content folder.
function(dartblade_replay_test name)
    if(NOT TARGET dartblade)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    dartblade_test(${name} SOURCES ${ARG_SOURCES} LIBS dartblade_game nlohmann_json::nlohmann_json ${ARG_LIBS})
    add_dependencies(${name} dartblade)
    target_compile_definitions(${name} PRIVATE
        DARTBLADE_EXE="$<TARGET_FILE:dartblade>"
        DARTBLADE_REPLAYS="${CMAKE_CURRENT_SOURCE_DIR}/replays"
        DARTBLADE_MAPS="${CMAKE_CURRENT_SOURCE_DIR}/maps"
        DARTBLADE_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content")
endfunction()

# dartblade_bench(name [OWN_MAIN] SOURCES a_bench.cpp LIBS lib1)
# OWN_MAIN: the program has its own main (to print ratios after the runs).
function(dartblade_bench name)
    cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    if(NOT ARG_OWN_MAIN)
        target_link_libraries(${name} PRIVATE benchmark::benchmark_main)
    endif()
    dartblade_target_options(${name})
endfunction()

# Folders are added when they exist, so each room can land on its own.
# DARTBLADE_SKIP (folder names, or paths from the top such as tests/platform/input) leaves
# half-built rooms out of a local build.
function(dartblade_add_optional_subdirectory dir)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    if(dir IN_LIST DARTBLADE_SKIP OR rel IN_LIST DARTBLADE_SKIP)
        return()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()
