# The drawing layer's benchmark: the canvas's hot paths, SetPixel and LineTo.
set(_drawing_dir ${CMAKE_CURRENT_LIST_DIR}/../platform)
add_executable(rastercanvas-bench
  ${CMAKE_CURRENT_LIST_DIR}/rastercanvas-bench.cpp
  ${_drawing_dir}/rastercanvas.cpp)
target_include_directories(rastercanvas-bench PRIVATE ${_drawing_dir}/..)
target_link_libraries(rastercanvas-bench PRIVATE Qt6::Gui benchmark::benchmark)
