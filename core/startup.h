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
// Reads the "en" switch or the folder form; false when the process must end
// with exit code 1 (the syntax message has then been shown).
bool ReadStartArguments();
void CreateMonoFont();

std::wstring SyntaxMessageText();

constexpr const wchar_t* kProgramCaption = L"tavix - FFmpeg GUI";
