#include "mainwindow/main_dialog.h"

#include "core/startup.h"
#include "mainwindow/main_controls.h"

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CreateMainControls(dialog);
      SetWindowTextW(dialog, kProgramCaption);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

void UpdateTitle(HWND, bool) {}
void SetControlsReady(HWND, bool) {}
void EnableAllControls(HWND) {}
