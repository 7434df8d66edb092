# The batch written as a script, the -R128 loudness macro and the taskbar
# progress, with the main dialog in the test process (SERIAL: it shows
# message boxes and Explorer).
tavix_test(extras_test loudness_test.cpp taskbar_progress_test.cpp extras_fixture.cpp SERIAL TIMEOUT 600)
