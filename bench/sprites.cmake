if(TARGET dartblade_app)
    # A window program, not a Google Benchmark: bench/sprites_vs_testsprite2.sh runs it beside SDL's test.
    dartblade_bench(bench_sprites OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_sprites.cpp LIBS dartblade_app)
endif()
