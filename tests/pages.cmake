# WINDOWS: the title dialog takes the focus.
# Also at 125, 150 and 200 % display scale (the title dialog, scaled once).
tavix_test(page_common_test page_common_test.cpp LABEL pages GERMAN WINDOWS TIMEOUT 120 DPI 120 144 192)
tavix_test(video_page_test video_page_test.cpp LABEL pages TIMEOUT 240)
# WINDOWS: the window, its message boxes and the title dialog take the focus.
tavix_test(page_command_test page_command_test.cpp main_dialog_test_common.cpp LABEL pages
           WINDOWS TIMEOUT 180)
# _START.cmd byte for byte, and run by cmd.exe with a stand-in browser.
tavix_test(start_script_test start_script_test.cpp LABEL pages)
add_dependencies(start_script_test script_standin)
# WINDOWS: every tavix.exe FOLDER opens its window while it runs; one test
# drives the window and its boxes. The two long cases (refreshes of folders
# of 16 clips) run beside the others; on two busy cores one takes over the
# watchdog's usual 150 s while it still works.
tavix_test(refresh_run_test refresh_run_test.cpp main_dialog_test_common.cpp LABEL pages
           WINDOWS TIMEOUT 600 CASE_SECONDS 450
           SPLIT_OFF refresh_run_two_folders=RefreshRun.TwoFoldersAtOnceKeepTheirOwnDurations
                     refresh_run_same_folder_twice=RefreshRun.SecondRefreshOfAFolderWaitsForTheFirst
                     refresh_run_at_once=RefreshRun.SeveralRunsAtOnceGiveThePageOfOneAfterTheOther
                     refresh_run_killed=RefreshRun.KilledMidWayLeavesNoFfmpegAndTheNextRunRemovesItsReports)
add_dependencies(refresh_run_test console_parent)
