# Area predictions: the world grids on one core and on many, and the batch
# tool's --area run as a whole process.
quorix_add_bench(bench_area
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bench_area.cpp
  LIBS quorix_predict quorix_area_picture quorix_area)
target_compile_definitions(bench_area PRIVATE QUORIX_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(bench_area quorix87-predict)
