# Main window layout, the source scan and the settings layer, each in English
# and German.
# Also at 125, 150 and 200 % display scale: the same layout, scaled once.
tavix_test(main_layout_test main_layout_test.cpp main_layout_fixture.cpp LABEL mainwindow
           GERMAN WINDOWS DPI 120 144 192)
tavix_test(source_scan_test source_scan_test.cpp main_layout_fixture.cpp LABEL mainwindow
           GERMAN WINDOWS)
# WINDOWS: the folder picker, and the shell folders of the prefix's registry.
tavix_test(settings_test settings_test.cpp LABEL core GERMAN WINDOWS)
