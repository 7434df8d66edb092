# The user manual: built PDF, chapters and Alt keys in both languages.
add_test(NAME manual_pdf COMMAND ${CMAKE_SOURCE_DIR}/tests/manual_pdf_test.sh ${TAVIX_MANUAL_PDF})
set_tests_properties(manual_pdf PROPERTIES TIMEOUT 60)
tavix_test_label(core manual_pdf)
