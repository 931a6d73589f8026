# Main-window benchmarks. The child programs are started by bench_ui from its own directory; they are
# not benchmarks themselves, so their names do not start with bench_.
add_executable(ui_bare_window BareWindow.cpp FirstPaintProbe.h)
target_link_libraries(ui_bare_window PRIVATE Qt6::Widgets)
velantro_warnings(ui_bare_window)

# The two probes of the program's start are built as the program is, and open the same windows module.
add_executable(ui_startup_probe StartUpProbe.cpp FirstPaintProbe.h)
target_link_libraries(ui_startup_probe PRIVATE velantro_app)
velantro_warnings(ui_startup_probe)

add_executable(ui_plain_form PlainForm.cpp FirstPaintProbe.h)
target_link_libraries(ui_plain_form PRIVATE Qt6::Widgets)
velantro_warnings(ui_plain_form)

add_executable(ui_splash_probe SplashProbe.cpp FirstPaintProbe.h)
target_link_libraries(ui_splash_probe PRIVATE velantro_app)
velantro_warnings(ui_splash_probe)
foreach(probe ui_startup_probe ui_splash_probe)
  target_compile_definitions(${probe} PRIVATE VELANTRO_WINDOWS_MODULE="$<TARGET_FILE:velantro_windows>")
  add_dependencies(${probe} velantro_windows)
endforeach()

add_executable(ui_splash_floor SplashFloor.cpp FirstPaintProbe.h)
# Only the splash's own files are taken from the library, as by the program.
target_link_libraries(ui_splash_floor PRIVATE velantro_gui)
velantro_warnings(ui_splash_floor)

add_executable(ui_print_probe PrintProbe.cpp)
target_link_libraries(ui_print_probe PRIVATE velantro_app Qt6::Test)
target_compile_definitions(ui_print_probe PRIVATE VELANTRO_PRINT_MODULE="$<TARGET_FILE:velantro_print>")
add_dependencies(ui_print_probe velantro_print)
velantro_warnings(ui_print_probe)

velantro_benchmark(bench_ui UiBench.cpp)
# The X server of its own comes from the tests' support.
target_include_directories(bench_ui PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_ui PRIVATE velantro_app velantro_test_cups Qt6::Test benchmark::benchmark)
add_dependencies(bench_ui ui_bare_window ui_startup_probe ui_plain_form ui_splash_probe ui_splash_floor
  ui_print_probe)
