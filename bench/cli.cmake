# mcarea-cli's benchmark: what the progress bar costs a press.
add_executable(cli-bench ${CMAKE_CURRENT_LIST_DIR}/cli-bench.cpp)
target_link_libraries(cli-bench PRIVATE cli_lib benchmark::benchmark)
