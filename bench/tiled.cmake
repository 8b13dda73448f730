dartblade_bench(bench_tiled OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tiled.cpp
    LIBS platform_tiled nlohmann_json::nlohmann_json)
