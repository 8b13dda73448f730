dartblade_bench(bench_anim OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_anim.cpp LIBS platform_anim)
