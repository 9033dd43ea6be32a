# The window and terminal backend tests; included from the platform tests.
foreach(quorix_backend window terminal)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${quorix_backend}/CMakeLists.txt)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/${quorix_backend} ${CMAKE_CURRENT_BINARY_DIR}/${quorix_backend})
  endif()
endforeach()
