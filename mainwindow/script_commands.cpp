#include "mainwindow/script_commands.h"

#include "mainwindow/busy_state.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/source_scan.h"
#include "scripts/youtube_script.h"

void RunYouTubeCommand(HWND window) {
  SetControlsReady(window, false);
  // The downloader may fail on one item of many and still have saved the
  // others, so the list is rescanned whenever the script ran.
  if (WriteYouTubeScript(window) != -1) ScanSourceFolder(window);
  SetFocus(GetDlgItem(window, IDC_FILES));
  SetControlsReady(window, true);
  EnableAllControls(window);
}
