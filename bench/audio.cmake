dartblade_bench(bench_audio OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_audio.cpp LIBS platform_audio)
