# The pure text core: formatter, item reader, line printer.
quorix_add_test(platform_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/text_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_item_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/line_printer_test.cpp
  LIBS quorix_core)
