# The host: printing to a PDF file, page after page.
quorix_add_bench(bench_host SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_host.cpp LIBS quorix_host)
