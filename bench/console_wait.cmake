# Own CPU time of the program while the console runner waits on a 10-second
# FFmpeg job. Run: build/wine-run build/bin/console_wait_bench.exe
add_executable(console_wait_bench ${CMAKE_CURRENT_LIST_DIR}/console_wait_bench.cpp)
target_link_libraries(console_wait_bench PRIVATE tavix_lib)
add_dependencies(console_wait_bench tavix)
