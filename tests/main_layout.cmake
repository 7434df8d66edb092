# Main window layout, source scan and the settings layer: one program, run in
# English and German.
tavix_test(main_layout_test main_layout_test.cpp source_scan_test.cpp settings_test.cpp
           main_layout_fixture.cpp GERMAN SERIAL)
