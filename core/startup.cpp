#include "core/startup.h"

#include "core/commandline.h"
#include "core/display_scale.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"

namespace {

// Header plus three zero words: no menu, standard class, empty title.
struct alignas(4) MainTemplate {
  DLGTEMPLATE header;
  WORD menu, windowClass, title;
};
MainTemplate mainTemplate;

}  // namespace

void ChooseUiLanguage() { uiLanguage = UiLanguageForLocale(GetUserDefaultLangID()); }

// The grid step of the 96-DPI layout; each window scales it to its DPI once.
void ComputeDialogUnit() {
  dialogUnit = MulDiv(HIWORD(DialogBaseUnitsAt96()), 5, 16);
}

const DLGTEMPLATE* FillMainTemplate() {
  DLGTEMPLATE& t = mainTemplate.header;
  t.style = 0x10CA0804;  // visible, caption, system menu, minimize box, centred, 3D
  t.dwExtendedStyle = 0x00040001;  // app window, modal frame
  t.cdit = 0;                      // controls are made at run time
  t.x = 0;
  t.y = 0;
  // The layout fills 130 x 80 grid steps of dialogUnit pixels. With the
  // standard 8 x 16 base units that is 65u x 40u dialog units; other system
  // fonts (Wine's is 7 wide) would cut the right column off, so the size is
  // taken from the base units, rounded up. Both are the 96-DPI ones: the
  // window scales its client area to its DPI itself.
  const LONG base = DialogBaseUnitsAt96();
  const int baseX = LOWORD(base) ? LOWORD(base) : 8;
  const int baseY = HIWORD(base) ? HIWORD(base) : 16;
  t.cx = static_cast<short>((130 * dialogUnit * 4 + baseX - 1) / baseX);
  t.cy = static_cast<short>((80 * dialogUnit * 8 + baseY - 1) / baseY);
  mainTemplate.menu = mainTemplate.windowClass = mainTemplate.title = 0;
  return &t;
}

SIZE MainClientSizeAt96() {
  const DLGTEMPLATE* t = FillMainTemplate();
  return TemplateClientAt96(t->cx, t->cy);
}

void ExpandProgramFilesFolders() {
  programFilesDir = L"%ProgramW6432%\\";
  ExpandEnvironmentInPlace(programFilesDir);
  programFilesX86Dir = L"%ProgramFiles(x86)%\\";
  ExpandEnvironmentInPlace(programFilesX86Dir);
}

std::wstring SyntaxMessageText() {
  static const wchar_t* const lines[] = {
      L"BAT for recursive media-HTML updates",
      L":: -=-=-C-U-T-=-=-=-=-=-=-=-=-=-=-=-=-=-C-U-T-=-=-",
      L"@echo off",
      L"set HTML=_video.html",
      L":: set HTML=_audio.html",
      L"set StartFolder=%~dp0",
      L"",
      L"echo Update recursively all %HTML% pages using tavix",
      L"echo Start folder^: \"%StartFolder%\"",
      L"echo.",
      L"pause",
      L"echo.",
      L"",
      L"set tavix=%ProgramFiles%\\Orvane\\tavix\\tavix.exe",
      L"for /d /r \"%StartFolder%\" %%i in (%HTML%) do (",
      L"  if exist \"%%~fxi\" echo Processing %HTML% in \"%%~fxi\"",
      L"  if exist \"%%~fxi\" \"%tavix%\" \"%%~dpi\"",
      L")",
      L"echo DONE.",
      L"echo.",
      L"pause",
      L":: -=-=-C-U-T-=-=-=-=-=-=-=-=-=-=-=-=-=-C-U-T-=-=-",
  };
  std::wstring text = L"Syntax (HTML page):\r\r  tavix.exe [SourceFolder]\r\r\r";
  const size_t count = sizeof lines / sizeof lines[0];
  for (size_t i = 0; i < count; ++i) {
    text += lines[i];
    if (i + 1 < count) text += L'\r';
  }
  return text;
}

StartArguments ReadStartArguments() {
  StartArguments start;
  const int count = CommandLineArgCount();
  if (count == 1 && CommandLineArg(1) == L"en") {
    start.english = true;
    return start;
  }
  if (count < 1) return start;  // folders come from the registry
  const std::wstring first = CommandLineArg(1);
  std::wstring parent = ParentPath(first);
  EnsureTrailingBackslash(parent);
  if (!PathExists(parent)) {
    // A batch run has nobody to press OK: the help goes to its standard
    // error, or to the console it was started from. Only a start with
    // neither (from Explorer, a shortcut) shows the box.
    if (!WriteStandardErrorOrConsole(SyntaxMessageText()))
      ShowMessage(nullptr, SyntaxMessageText(), kProgramCaption, L"i", MB_USERICON | MB_OK);
    start.go = false;
    return start;
  }
  // A quoted folder that ends in a backslash arrives with a trailing quote.
  std::wstring folder = first;
  ReplaceText(folder, L"\"", L"", true, true);
  // A batch line's " 2>>log" after that quote leaves its blank inside the
  // argument; no folder's name ends in a blank.
  while (!folder.empty() && folder.back() == L' ') folder.pop_back();
  start.refreshFolder = folder;
  return start;
}

void UseStartArguments(const StartArguments& start) {
  if (start.english) uiLanguage = UiLanguage::English;
  if (start.refreshFolder.empty()) return;
  sourceFolder = start.refreshFolder;
  htmlRefreshMode = true;
}

// -14 pixels at 96 DPI, scaled to the screen's DPI like every other length.
void CreateMonoFont() {
  monoFont = CreateFontW(-ScaleToDpi(14, SystemDpi()), 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_TT_PRECIS, CLIP_TT_ALWAYS, PROOF_QUALITY, FIXED_PITCH | FF_ROMAN,
                         L"Consolas");
}
