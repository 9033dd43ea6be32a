if(TARGET quorix_platform)
  quorix_add_bench(bench_platform SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_platform.cpp LIBS quorix_platform quorix_headless)
endif()
