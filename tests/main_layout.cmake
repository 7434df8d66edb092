# Main window layout, the source scan and the settings layer, each in English
# and German.
tavix_test(main_layout_test main_layout_test.cpp main_layout_fixture.cpp LABEL mainwindow
           GERMAN WINDOWS)
tavix_test(source_scan_test source_scan_test.cpp main_layout_fixture.cpp LABEL mainwindow
           GERMAN WINDOWS)
# WINDOWS: the folder picker, and the shell folders of the prefix's registry.
tavix_test(settings_test settings_test.cpp LABEL core GERMAN WINDOWS)
