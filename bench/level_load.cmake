if(TARGET dartblade_app)
    dartblade_bench(bench_level_load OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_level_load.cpp
        LIBS dartblade_app nlohmann_json::nlohmann_json)
    target_compile_definitions(bench_level_load PRIVATE DARTBLADE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
        DARTBLADE_BENCH_DIR="${CMAKE_CURRENT_LIST_DIR}")
endif()
