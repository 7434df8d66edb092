# The -R128 loudness macro, with the main dialog in the test process.
tavix_test(loudness_test loudness_test.cpp extras_fixture.cpp LABEL jobs WINDOWS TIMEOUT 600)
