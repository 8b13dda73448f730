dartblade_bench(bench_ui OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ui.cpp LIBS platform_ui)
