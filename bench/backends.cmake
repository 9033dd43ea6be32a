# The per-frame work of the window and terminal backends.
if(TARGET quorix_window)
  quorix_add_bench(bench_backends SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_backends.cpp LIBS quorix_window quorix_platform)
endif()
# The terminal backend's whole redraw of the map, on a pseudo-terminal.
find_package(PNG QUIET)
if(TARGET quorix_terminal AND PNG_FOUND)
  quorix_add_bench(bench_terminal SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_terminal.cpp LIBS quorix_terminal quorix_platform PNG::PNG)
  target_link_libraries(bench_terminal PRIVATE util)
endif()
