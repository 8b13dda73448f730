if(TARGET dartblade_app)
    dartblade_bench(bench_steady OWN_MAIN
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_steady.cpp ${CMAKE_CURRENT_LIST_DIR}/support/alloc_counter.cpp
        LIBS dartblade_app)
    target_include_directories(bench_steady PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    # Exported symbols name the functions in --where's call stacks.
    set_target_properties(bench_steady PROPERTIES ENABLE_EXPORTS ON)
    target_compile_definitions(bench_steady PRIVATE DARTBLADE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
        DARTBLADE_BENCH_DIR="${CMAKE_CURRENT_LIST_DIR}")
endif()

# Part of the suite: no steady tick of either run allocates (`--check`). The count alone is
# checked, never a time, and a fixed timestep with a seeded random source makes it the same on
# every run. Benchmarks are built in the optimised pass only, which suits the check: under ASan
# the sanitizer's allocator, not the counting one, would serve the program.
if(TARGET bench_steady)
    add_test(NAME SteadyTick.AllocatesNothing COMMAND bench_steady --check)
endif()
