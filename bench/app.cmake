if(TARGET dartblade_app)
    dartblade_bench(bench_app OWN_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_app.cpp LIBS dartblade_app)
    target_compile_definitions(bench_app PRIVATE DARTBLADE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
endif()
