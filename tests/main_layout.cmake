# Main window layout, the source scan and the settings layer, each in English
# and German.
# Also at 125, 150 and 200 % display scale: the same layout, scaled once.
tavix_test(main_layout_test main_layout_test.cpp main_layout_fixture.cpp LABEL mainwindow
           GERMAN WINDOWS DPI 120 144 192)
# A screen narrower and lower than the window at its scale (150 % on
# 800 x 600): the window starts at the work area's top left corner.
set(TAVIX_PREFIX_OPTIONS --dpi 144 --screen 800x600)
tavix_own_prefix_test(main_layout_small_screen 120 ${CMAKE_BINARY_DIR}/wine-run $<TARGET_FILE:main_layout_test>
                      --gtest_filter=MainWindowPlace.*)
unset(TAVIX_PREFIX_OPTIONS)
set_tests_properties(main_layout_small_screen PROPERTIES
                     ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;TAVIX_TEST_NAME=main_layout_small_screen"
                     SKIP_RETURN_CODE 77)
tavix_test_label(mainwindow main_layout_small_screen)
tavix_test(source_scan_test source_scan_test.cpp main_layout_fixture.cpp LABEL mainwindow
           GERMAN WINDOWS)
# WINDOWS: the folder picker, and the shell folders of the prefix's registry.
tavix_test(settings_test settings_test.cpp LABEL core GERMAN WINDOWS)
