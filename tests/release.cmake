# The release package of tools/release.sh, unpacked into a fresh Wine prefix
# (the pristine prefix of tests/setup.cmake) and installed from there.
add_executable(release_package_test release_package_test.cpp setup_test_common.cpp $<TARGET_OBJECTS:tavix_resources>)
target_link_libraries(release_package_test PRIVATE tavix_test_support gtest_main)
add_dependencies(release_package_test tavix)
add_test(NAME release_package_test
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/release_package_test.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/setup_prefixes/pristine
          ${CMAKE_BINARY_DIR}/setup_prefixes/release_package
          $<TARGET_FILE:release_package_test>
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(release_package_test PROPERTIES
  ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8" TIMEOUT 300 FIXTURES_REQUIRED setup_prefix)
