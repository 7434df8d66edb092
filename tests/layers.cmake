# The source's layers: nothing includes a layer above its own (the window on
# top, core at the bottom), and no units need each other in a circle.
find_program(TAVIX_NODE node)
add_test(NAME include_layers COMMAND ${TAVIX_NODE} ${CMAKE_SOURCE_DIR}/tools/include-layers.js
         ${CMAKE_SOURCE_DIR})
set_tests_properties(include_layers PROPERTIES TIMEOUT 60 LABELS core)
# No handle, key, allocation or COM pointer given back by hand: each has an
# owner (core/scoped_handle.h); no exported mutable global but the settings of
# core/state.h. Also prints the count of mutable globals.
add_test(NAME code_counts COMMAND ${TAVIX_NODE} ${CMAKE_SOURCE_DIR}/tools/code-counts.js
         ${CMAKE_SOURCE_DIR})
set_tests_properties(code_counts PROPERTIES TIMEOUT 60 LABELS core)
# The same script on a tree with pairs planted at call sites: it names them.
add_test(NAME code_counts_pairs COMMAND ${TAVIX_NODE} ${CMAKE_SOURCE_DIR}/tools/code-counts.js
         ${CMAKE_SOURCE_DIR}/tests/code_counts_fixture)
set_tests_properties(code_counts_pairs PROPERTIES TIMEOUT 60 LABELS core
  PASS_REGULAR_EXPRESSION "4 language pair\\(s\\) outside the text tables\n  jobs/planted_pairs.cpp:6 PickText\n  jobs/planted_pairs.cpp:7 PickTextAnsi\n  jobs/planted_pairs.cpp:8 uiGerman\n  jobs/planted_pairs.cpp:9 uiLanguage\n")
# And on a tree with exported globals planted beside the settings: it names
# those that are not settings of core/state.h.
add_test(NAME code_counts_globals COMMAND ${TAVIX_NODE} ${CMAKE_SOURCE_DIR}/tools/code-counts.js
         ${CMAKE_SOURCE_DIR}/tests/code_counts_globals_fixture)
set_tests_properties(code_counts_globals PROPERTIES TIMEOUT 60 LABELS core
  PASS_REGULAR_EXPRESSION "\n3 exported mutable global\\(s\\) outside the settings of core/state.h\n  core/state.h currentFile\n  jobs/planted_globals.h commandLine\n  pages/video/planted_page.h tabIndexCounter\n0 language pair")
