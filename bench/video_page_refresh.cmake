add_executable(video_page_refresh ${CMAKE_CURRENT_LIST_DIR}/video_page_refresh.cpp $<TARGET_OBJECTS:tavix_resources>)
target_link_options(video_page_refresh PRIVATE -municode)
target_link_libraries(video_page_refresh PRIVATE tavix_test_support psapi)
add_dependencies(video_page_refresh tavix)
