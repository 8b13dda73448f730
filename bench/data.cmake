dartblade_bench(bench_data OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_data.cpp
    LIBS platform_data platform_physics platform_render nlohmann_json::nlohmann_json)
