# Main-window benchmarks. The child programs are started by bench_ui from its own directory; they are
# not benchmarks themselves, so their names do not start with bench_.
add_executable(ui_bare_window BareWindow.cpp FirstPaintProbe.h)
target_link_libraries(ui_bare_window PRIVATE Qt6::Widgets)
velantro_warnings(ui_bare_window)

add_executable(ui_startup_probe StartUpProbe.cpp FirstPaintProbe.h)
target_link_libraries(ui_startup_probe PRIVATE velantro_app)
velantro_warnings(ui_startup_probe)

add_executable(ui_plain_form PlainForm.cpp FirstPaintProbe.h)
target_link_libraries(ui_plain_form PRIVATE Qt6::Widgets)
velantro_warnings(ui_plain_form)

add_executable(ui_splash_probe SplashProbe.cpp FirstPaintProbe.h)
target_link_libraries(ui_splash_probe PRIVATE velantro_app)
velantro_warnings(ui_splash_probe)

velantro_benchmark(bench_ui UiBench.cpp)
target_link_libraries(bench_ui PRIVATE velantro_app Qt6::Test benchmark::benchmark)
add_dependencies(bench_ui ui_bare_window ui_startup_probe ui_plain_form ui_splash_probe)
