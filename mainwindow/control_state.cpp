#include "mainwindow/control_state.h"

void EnableItem(HWND window, int id, bool enable) {
  EnableWindow(GetDlgItem(window, id), enable ? TRUE : FALSE);
}

void CheckItem(HWND window, int id, bool check) {
  // One mark, the others of its group untouched, as Windows' BM_SETCHECK
  // does. Wine's themed auto radio buttons clear their group on it, so the
  // mark is set while the button counts as a plain radio button.
  HWND button = GetDlgItem(window, id);
  const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
  const bool autoRadio = check && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
  if (autoRadio)
    SetWindowLongPtrW(button, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | BS_RADIOBUTTON);
  CheckDlgButton(window, id, check ? BST_CHECKED : BST_UNCHECKED);
  if (autoRadio) {
    const LONG_PTR now = GetWindowLongPtrW(button, GWL_STYLE);
    SetWindowLongPtrW(button, GWL_STYLE, (now & ~LONG_PTR(BS_TYPEMASK)) | BS_AUTORADIOBUTTON);
  }
}

bool ItemChecked(HWND window, int id) { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
