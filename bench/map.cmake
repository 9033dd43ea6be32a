# Map display: building from the shipped vector file, composing the
# picture, loading the cached halves.
if(TARGET quorix_map AND EXISTS ${PROJECT_SOURCE_DIR}/src/platform/headless.hpp)
  quorix_add_bench(bench_map SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_map.cpp LIBS quorix_map)
endif()
