# The release package of tools/release.sh, unpacked into a Wine prefix of
# its own and installed from there.
add_executable(release_package_test release_package_test.cpp setup_test_common.cpp $<TARGET_OBJECTS:tavix_resources>)
target_link_libraries(release_package_test PRIVATE tavix_test_support gtest_main)
add_dependencies(release_package_test tavix)
tavix_own_prefix_test(release_package_test 300 sh ${CMAKE_CURRENT_SOURCE_DIR}/release_package_test.sh
                      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} $<TARGET_FILE:release_package_test>)
set_tests_properties(release_package_test PROPERTIES
  ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;TAVIX_TEST_NAME=release_package_test")
tavix_test_label(setup release_package_test)
