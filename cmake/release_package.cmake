# Assembles the Windows release package from a build's bin folder: tavix.exe,
# the same program as tavixSetup.exe (that name makes it install itself), the
# manual kestrum.pdf and the read-me with Windows line ends and the version
# in place of its @VERSION@.
#   cmake -DBIN=<build>/bin -DREADME=<text> -DVERSION=<1.2.3.4> -DOUTPUT=<zip> -P release_package.cmake
foreach(name BIN README VERSION OUTPUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "release_package.cmake needs -D${name}=...")
  endif()
endforeach()
foreach(file tavix.exe kestrum.pdf)
  if(NOT EXISTS "${BIN}/${file}")
    message(FATAL_ERROR "${BIN}/${file} is missing; the release package needs it")
  endif()
endforeach()

set(stage "${OUTPUT}.files")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY_FILE "${BIN}/tavix.exe" "${stage}/tavix.exe")
file(COPY_FILE "${BIN}/tavix.exe" "${stage}/tavixSetup.exe")
file(COPY_FILE "${BIN}/kestrum.pdf" "${stage}/kestrum.pdf")
file(READ "${README}" text)
string(CONFIGURE "${text}" text @ONLY)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${stage}/README.txt" "${text}")

file(REMOVE "${OUTPUT}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf "${OUTPUT}" --format=zip --
          README.txt kestrum.pdf tavix.exe tavixSetup.exe
  WORKING_DIRECTORY "${stage}" RESULT_VARIABLE packed)
file(REMOVE_RECURSE "${stage}")
if(NOT packed EQUAL 0 OR NOT EXISTS "${OUTPUT}")
  message(FATAL_ERROR "could not write ${OUTPUT}")
endif()
