# The user manual kestrum.pdf beside tavix.exe (F1 opens it, setup installs
# it): pictures of the window taken under Xvfb, then Markdown -> HTML ->
# PDF. Part of every build; missing tools fail it with a clear message.
set(TAVIX_MANUAL_PDF ${CMAKE_BINARY_DIR}/bin/kestrum.pdf)
set(TAVIX_MANUAL_PICTURES ${CMAKE_BINARY_DIR}/manual/pictures)
set(TAVIX_MANUAL_SHOTS ${TAVIX_MANUAL_PICTURES}/window-en.png ${TAVIX_MANUAL_PICTURES}/window-de.png)
file(GLOB TAVIX_MANUAL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/manual/*)

add_custom_command(OUTPUT ${TAVIX_MANUAL_SHOTS}
  COMMAND ${CMAKE_SOURCE_DIR}/tools/manual-screenshots.sh ${CMAKE_BINARY_DIR} ${TAVIX_MANUAL_PICTURES}
  DEPENDS tavix ${CMAKE_SOURCE_DIR}/tools/manual-screenshots.sh
  COMMENT "Taking pictures of the window for the manual" VERBATIM)
add_custom_command(OUTPUT ${TAVIX_MANUAL_PDF}
  COMMAND ${CMAKE_SOURCE_DIR}/tools/build-manual.sh ${CMAKE_SOURCE_DIR} ${TAVIX_MANUAL_PICTURES} ${TAVIX_MANUAL_PDF}
  DEPENDS ${TAVIX_MANUAL_SHOTS} ${TAVIX_MANUAL_SOURCES} ${CMAKE_SOURCE_DIR}/tools/build-manual.sh
  COMMENT "Building the manual kestrum.pdf" VERBATIM)
add_custom_target(manual ALL DEPENDS ${TAVIX_MANUAL_PDF})
