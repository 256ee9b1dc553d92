# The drawing layer's tests. They use the platform library once it carries the
# drawing layer, and build its two sources in themselves until then.
set(_drawing_dir ${CMAKE_CURRENT_LIST_DIR}/../../platform)
set(_drawing_libs Qt6::Gui Qt6::Widgets)
set(_drawing_sources)
unset(_platform_sources)
if(TARGET platform)
  get_target_property(_platform_sources platform SOURCES)
  list(FILTER _platform_sources INCLUDE REGEX "rastercanvas\\.cpp$")
endif()
if(_platform_sources)
  list(APPEND _drawing_libs platform)
else()
  set(_drawing_sources ${_drawing_dir}/rastercanvas.cpp ${_drawing_dir}/tdrawinglayer.cpp
                       ${_drawing_dir}/tdrawinglayer.h)
endif()

mcarea_add_test(rastercanvas-test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/rastercanvas-test.cpp ${_drawing_sources}
  LIBS ${_drawing_libs}
  QT)
target_include_directories(rastercanvas-test PRIVATE ${_drawing_dir}/..)
