/*
 * Puts the program's own commands into the window's system menu, shows their current state there,
 * and hands a chosen one on as a normal command. The same IDM_ ids serve all three steps, so an
 * item must be both appended and listed in the forwarding switch to work. The check marks are
 * taken from the global option flags each time CheckSystemMenuItems runs; nothing is remembered
 * here.
 */
#include "mainwindow/system_menu.h"

#include "core/files_at_once.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/control_ids.h"

// FALSE asks Windows for this window's own copy of the system menu, so the added items don't
// appear in other windows.
void AddSystemMenuItems(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  AppendMenuA(menu, MF_STRING, IDM_HQ,
              UiTextAnsi(AnsiTextId::MenuHighQuality));
  AppendMenuA(menu, MF_STRING, IDM_HEVC, "x26&5/HEVC Video Codec\tAlt+5");
  AppendMenuA(menu, MF_STRING, IDM_AUDIO64K, "&Audio &64kbs\tAlt+6");
  AppendMenuA(menu, MF_STRING, IDM_SUBTITLES,
              UiTextAnsi(AnsiTextId::MenuExtractSubtitles));
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, IDM_WEBM_OPUS, "WebM/&Opus Converter\tAlt+$");
  AppendMenuA(menu, MF_STRING, IDM_YOUTUBE, "&YouTube Download . . .");
  AppendMenuA(menu, MF_STRING, IDM_SAVE_SCRIPT,
              UiTextAnsi(AnsiTextId::MenuSaveScript));
  AppendMenuA(menu, MF_STRING, IDM_SHUTDOWN,
              UiTextAnsi(AnsiTextId::MenuShutdown));
  AppendMenuA(menu, MF_STRING, IDM_FILES_AT_ONCE, UiTextAnsi(AnsiTextId::MenuFilesAtOnce));
}

void CheckSystemMenuItems(HMENU menu) {
  // The flags are read while this table is built, on every call. Files-at-once is a number, and
  // any value but 0 counts as on.
  const struct {
    int id;
    bool on;
  } items[] = {{IDM_SHUTDOWN, shutdownWhenDone}, {IDM_HQ, highQuality},
               {IDM_AUDIO64K, audio64k},         {IDM_SUBTITLES, extractSubtitles},
               {IDM_HEVC, hevc},                 {IDM_FILES_AT_ONCE, ReadFilesAtOnce() != 0}};
  for (const auto& item : items)
    CheckMenuItem(menu, static_cast<UINT>(item.id),
                  MF_BYCOMMAND | (item.on ? MF_CHECKED : MF_UNCHECKED));
  // What would run a job of its own waits for the job in work.
  for (UINT id : {IDM_YOUTUBE, IDM_SAVE_SCRIPT})
    EnableMenuItem(menu, id, MF_BYCOMMAND | (WindowBusy() ? MF_GRAYED : MF_ENABLED));
}

bool ForwardSystemCommand(HWND window, WPARAM command) {
  switch (command) {
    case IDM_HQ:
    case IDM_HEVC:
    case IDM_SUBTITLES:
    case IDM_AUDIO64K:
    case IDM_WEBM_OPUS:
    case IDM_YOUTUBE:
    case IDM_SAVE_SCRIPT:
    case IDM_SHUTDOWN:
    case IDM_FILES_AT_ONCE:
      // Posted rather than sent, so the command runs from the message loop after the system
      // command has been dealt with.
      PostMessageA(window, WM_COMMAND, command, 0);
      return true;
  }
  // False tells the caller that the id is not one of these, as with Move or Close.
  return false;
}
