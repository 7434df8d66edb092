// The pieces of start-up before the main dialog opens: UI language, layout
// unit, template, command line (TavixMain, mainwindow/tavix_main.h, runs them).
#pragma once
#include <windows.h>
#include <string>

// Pieces of the sequence, in the order TavixMain runs them.
void ChooseUiLanguage();
void ComputeDialogUnit();
const DLGTEMPLATE* FillMainTemplate();
// The main window's client area at 96 DPI (the template's size in pixels).
SIZE MainClientSizeAt96();
void ExpandProgramFilesFolders();
// What the command line asks for: the "en" switch, or the folder form (a
// refresh of that folder's page).
struct StartArguments {
  bool go = true;          // false: end with exit code 1 (the syntax message has been shown)
  bool english = false;    // "tavix.exe en"
  std::wstring refreshFolder;  // the folder form's folder, as given; empty for none
};
StartArguments ReadStartArguments();
// Makes them the process's settings: English, or the refresh mode with the
// folder as the source folder.
void UseStartArguments(const StartArguments& start);
void CreateMonoFont();

std::wstring SyntaxMessageText();

constexpr const wchar_t* kProgramCaption = L"tavix - FFmpeg GUI";
