# DX cluster spots: lines read, placed, judged and written, as --spots does
# them, and the judgement alone.
quorix_add_bench(bench_cluster SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_cluster.cpp
                 LIBS quorix_predict quorix_cluster_judge quorix_atlas_core)
