# DX atlas: the prefix and country lookups over the shipped atlas (one
# record per call-sign prefix of the country file), and its loading.
quorix_add_bench(bench_atlas SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_atlas.cpp LIBS quorix_atlas_core)
