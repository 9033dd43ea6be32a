# The per-frame work of the window and terminal backends.
if(TARGET quorix_window AND TARGET quorix_terminal_picture)
  quorix_add_bench(bench_backends SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_backends.cpp
                   LIBS quorix_window quorix_terminal_picture)
endif()
