#include "mainwindow/help_box.h"

#include <shellapi.h>

#include "core/messages.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "mainwindow/option_commands.h"

namespace {
bool KeyHeld(int key) { return GetKeyState(key) < 0; }
}  // namespace

std::wstring HelpText() {
  // After every bullet a no-break space; the big bullet marks the defaults.
  std::wstring text = L"tavix by Orvane\r";  // contact line
  text += UiText(TextId::HelpIntro);
  text += L"\r\r";
  text += L"Video:\t\u00B7\u00A0HD480 (852\u00D7480)\r"
          L"\t\u00B7\u00A0HD576 (1024\u00D7576)\r"
          L"\t\u2022\u00A0HD720 (1280\u00D7720)\r"
          L"\t\u00B7\u00A0HD1080 (1920\u00D71080), H.264\r"
          L"-tune\tfilm, animation, grain, stillimage\r\r"
          L"Audio:\t\u2022\u00A0AAC, 96kbs, Stereo\r\r"
          L"Player:\t\u2022\u00A0MPC, VLC, Standard Player\r\r\t[OK] = ";
  text += UiText(TextId::HelpInstructions);
  return text;
}

// A help box is open: F1 in the box asks this window for help again, and
// waits until the box is closed.
static bool helpShown = false;

void HandleHelpKey(HWND window) {
  const bool shift = KeyHeld(VK_SHIFT);
  const bool ctrl = KeyHeld(VK_CONTROL);
  const bool alt = KeyHeld(VK_MENU);
  if ((shift || ctrl || alt) && captureMode) return;
  if (ctrl || shift) {
    ApplyHelpPreset(window, ctrl, shift);
    return;
  }
  if (alt || helpShown) return;
  helpShown = true;
  const int pressed = ShowMessage(window, HelpText(), kProgramCaption, L"i",
                                  MB_USERICON | MB_DEFBUTTON2 | MB_OKCANCEL);
  if (pressed == IDOK)
    ShellExecuteW(window, L"open", kHelpFileName, nullptr, programFolder.c_str(), SW_SHOWNORMAL);
  helpShown = false;
}
