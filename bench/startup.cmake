# The program's start: a headless run to its first screen, as a process.
if(TARGET quorix87)
  quorix_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBS quorix_core)
  target_compile_definitions(bench_startup PRIVATE QUORIX_PROGRAM="$<TARGET_FILE:quorix87>")
  add_dependencies(bench_startup quorix87)
endif()
