# The retained drawing layer: a pixel canvas and the widget that shows it.
# Included from platform/CMakeLists.txt once the platform target exists.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rastercanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rastercanvas.h
  ${CMAKE_CURRENT_LIST_DIR}/tdrawinglayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tdrawinglayer.h)
target_include_directories(platform PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
