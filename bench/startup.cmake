# The programs' start: a headless run to its first screen, and the batch
# tool's one-circuit report and its --version, as processes; beside them a
# C++ program that does nothing, linked as the programs are.
if(TARGET quorix87 AND TARGET quorix87-predict)
  add_executable(bench_do_nothing ${CMAKE_CURRENT_LIST_DIR}/do_nothing.cpp)
  target_link_libraries(bench_do_nothing PRIVATE quorix_program_runtime quorix_warnings)
  quorix_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBS quorix_core)
  target_compile_definitions(bench_startup PRIVATE QUORIX_PROGRAM="$<TARGET_FILE:quorix87>"
                                                   QUORIX_PREDICT="$<TARGET_FILE:quorix87-predict>"
                                                   QUORIX_DO_NOTHING="$<TARGET_FILE:bench_do_nothing>")
  add_dependencies(bench_startup quorix87 quorix87-predict bench_do_nothing)
endif()
