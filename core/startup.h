// The program's entry sequence: UI language, layout unit, template,
// command line, and the modal main dialog.
#pragma once
#include <windows.h>
#include <string>

int TavixMain();

// Pieces of the sequence, in the order TavixMain runs them.
void ChooseUiLanguage();
void ComputeDialogUnit();
const DLGTEMPLATE* FillMainTemplate();
void ExpandProgramFilesFolders();
// Reads the "en" switch or the folder form; false when the process must end
// with exit code 1 (the syntax message has then been shown).
bool ReadStartArguments();
void CreateMonoFont();

std::wstring SyntaxMessageText();

constexpr const wchar_t* kProgramCaption = L"tavix - FFmpeg GUI";
