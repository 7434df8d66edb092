add_executable(audio_page_bench ${CMAKE_CURRENT_LIST_DIR}/audio_page_bench.cpp $<TARGET_OBJECTS:tavix_resources>)
target_link_libraries(audio_page_bench PRIVATE tavix_test_support)
add_dependencies(audio_page_bench tavix)
