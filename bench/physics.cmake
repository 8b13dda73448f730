dartblade_bench(bench_physics SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_physics.cpp LIBS dartblade_game platform_physics box2d::box2d)
