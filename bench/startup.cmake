# The programs' start: a headless run to its first screen, and the batch
# tool's one-circuit report, as processes.
if(TARGET quorix87 AND TARGET quorix87-predict)
  quorix_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBS quorix_core)
  target_compile_definitions(bench_startup PRIVATE QUORIX_PROGRAM="$<TARGET_FILE:quorix87>"
                                                   QUORIX_PREDICT="$<TARGET_FILE:quorix87-predict>")
  add_dependencies(bench_startup quorix87 quorix87-predict)
endif()
