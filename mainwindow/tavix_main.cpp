#include "mainwindow/tavix_main.h"

#include <windows.h>

#include "core/folder_lock.h"
#include "core/messages.h"
#include "core/scoped_handle.h"
#include "core/startup.h"
#include "core/state.h"
#include "jobs/run_folder.h"
#include "mainwindow/main_dialog.h"
#include "setup/setup.h"

int TavixMain() {
  ChooseUiLanguage();
  ComputeDialogUnit();
  RunSetup();
  const DLGTEMPLATE* dialogTemplate = FillMainTemplate();
  ExpandProgramFilesFolders();
  const StartArguments start = ReadStartArguments();
  if (!start.go) return 1;
  UseStartArguments(start);
  // What runs that were killed left of their FFmpeg runs' reports.
  RemoveFoldersOfEndedRuns();
  // A second refresh of a folder waits here, before its window opens, until
  // the first has ended; its page then lists the folder as it stands.
  HANDLE folderLock = htmlRefreshMode ? LockFolderPages(sourceFolder) : nullptr;
  CreateMonoFont();
  ScopedGdiObject<HFONT> font(monoFont);  // deleted once the window has closed
  DialogBoxIndirectParamW(nullptr, dialogTemplate, nullptr, MainDialogProc, 0);
  font.reset();
  monoFont = nullptr;
  UnlockFolderPages(folderLock);
  RemoveRunReportFolder();
  return htmlRefreshMode ? RefreshExitCode() : 0;
}
