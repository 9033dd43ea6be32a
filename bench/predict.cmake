# The batch tool's number texts.
find_package(fmt REQUIRED)
quorix_add_bench(bench_shortest_float SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_shortest_float.cpp LIBS quorix_predict fmt::fmt)
