# Propagation engine: one prediction, the 24-hour report's 25 calls, and the
# batch tool's throughput (in process and as the built program).
quorix_add_bench(bench_engine
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bench_engine.cpp
  LIBS quorix_predict)
# The engine tests' worked-example fixtures.
target_include_directories(bench_engine PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_engine PRIVATE QUORIX_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(bench_engine quorix87-predict)
