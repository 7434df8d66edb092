# The folder scan on 10,000 files against a bare single-pass enumeration.
# Run (with a display): build/wine-run build/bin/source_scan_bench.exe
add_executable(source_scan_bench ${CMAKE_CURRENT_LIST_DIR}/source_scan_bench.cpp $<TARGET_OBJECTS:tavix_resources>)
target_link_libraries(source_scan_bench PRIVATE tavix_test_support)
add_dependencies(source_scan_bench tavix)
