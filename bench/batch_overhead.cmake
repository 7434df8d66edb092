add_executable(batch_overhead ${CMAKE_CURRENT_LIST_DIR}/batch_overhead.cpp $<TARGET_OBJECTS:tavix_resources>)
target_link_libraries(batch_overhead PRIVATE tavix_test_support)
add_dependencies(batch_overhead tavix)
