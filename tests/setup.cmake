# Which starts are setup starts (plain, in the shared prefix).
tavix_test(setup_switches_test setup_switches_test.cpp LABEL setup)

# Installing and removing for real: each case in a fresh Wine prefix of its
# own (a copy of the pristine one, on a display of its own), so cases run
# side by side.
add_executable(setup_test setup_test.cpp setup_test_common.cpp main_dialog_test_common.cpp
               $<TARGET_OBJECTS:tavix_resources>)
target_link_libraries(setup_test PRIVATE tavix_test_support gtest_main)
add_dependencies(setup_test tavix)

# setup_case(NAME FILTER [GERMAN])
function(setup_case name filter)
  cmake_parse_arguments(C "GERMAN" "" "" ${ARGN})
  set(variants ${name})
  if(C_GERMAN)
    list(APPEND variants ${name}_de)
  endif()
  foreach(variant ${variants})
    tavix_own_prefix_test(${variant} 240 ${CMAKE_BINARY_DIR}/wine-run $<TARGET_FILE:setup_test>
                          --gtest_filter=${filter})
    if(variant MATCHES "_de$")
      set(env "LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8")
    else()
      set(env "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8")
    endif()
    set_tests_properties(${variant} PROPERTIES ENVIRONMENT "${env};TAVIX_TEST_NAME=${variant}")
    tavix_test_label(setup ${variant})
  endforeach()
endfunction()

setup_case(setup_silent_install SilentInstall.*)
setup_case(setup_asked_install_yes AskedInstall.YesInstalls GERMAN)
setup_case(setup_asked_install_no AskedInstall.NoAndCancelInstallNothing)
setup_case(setup_missing_file_silent MissingFile.SilentInstallEndsWithFailureCodeUnlessOnlyMkvmergeIsMissing)
setup_case(setup_missing_ffmpeg_asked MissingFile.AskedInstallWithoutFfmpegSaysWhereItGoes GERMAN)
setup_case(setup_missing_mkvmerge_asked MissingFile.AskedInstallWithoutMkvmergeReportsNothing GERMAN)
setup_case(setup_confirmed_restart ConfirmedRestart.*)
setup_case(setup_program_copy_fails ProgramCopyFails.*)
setup_case(setup_uninstall_yes Uninstall.YesThroughTheEntryRemovesEverything)
setup_case(setup_uninstall_no Uninstall.NoAndCancelChangeNothing GERMAN)
setup_case(setup_uninstall_quiet Uninstall.QuietThroughTheEntryAsksNothing)
setup_case(setup_ordinary_start OrdinaryStart.*)
setup_case(setup_uninstall_fails Uninstall.EntryThatCannotGoIsNoSuccess)
setup_case(setup_uninstall_whatever_left Uninstall.QuietRemovesWhateverIsLeft)
setup_case(setup_uninstall_while_running Uninstall.WhileTheProgramRunsNothingChanges GERMAN)
setup_case(setup_install_after_removal Uninstall.InstallRightAfterRemovalStaysComplete)
setup_case(setup_uninstall_twice Uninstall.SecondRemovalFindsNothingAndSaysSo GERMAN)
setup_case(setup_maker_folders Uninstall.MakerFoldersGoWhenEmpty)
