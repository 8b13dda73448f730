if(TARGET dartblade_app)
    dartblade_bench(bench_level_size OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_level_size.cpp
        LIBS dartblade_app)
    target_compile_definitions(bench_level_size PRIVATE DARTBLADE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
endif()
