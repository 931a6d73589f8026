# Pie chart control: one paint of the main window's chart.
velantro_benchmark(bench_controls PieBench.cpp)
target_link_libraries(bench_controls PRIVATE benchmark::benchmark Qt6::Widgets velantro_gui)
