# Map display: building from the shipped vector file, composing the
# picture, loading the cached halves.
if(TRUE)
  quorix_add_bench(bench_map SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_map.cpp LIBS quorix_map quorix_prediction quorix_headless)
  # The start-up benchmark runs the program itself.
  target_compile_definitions(bench_map PRIVATE QUORIX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(TARGET quorix87)
    add_dependencies(bench_map quorix87)
  endif()
endif()
