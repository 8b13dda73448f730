dartblade_bench(bench_store SOURCES bench_store.cpp LIBS platform_store SQLite::SQLite3)
