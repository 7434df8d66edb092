# The user manual: built PDF, chapters and Alt keys in both languages.
add_test(NAME manual_pdf COMMAND ${CMAKE_SOURCE_DIR}/tests/manual_pdf_test.sh ${TAVIX_MANUAL_PDF})
# About 1.5 s; a few hundred short processes, which a machine at a load
# average over 100 once stretched past 60 s.
set_tests_properties(manual_pdf PROPERTIES TIMEOUT 300)
tavix_test_label(core manual_pdf)
