dartblade_bench(bench_core OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_core.cpp LIBS platform_core)
