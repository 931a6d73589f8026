velantro_benchmark(bench_print ${CMAKE_CURRENT_SOURCE_DIR}/PrintBench.cpp)
target_link_libraries(bench_print PRIVATE velantro_print benchmark::benchmark)
