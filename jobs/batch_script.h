// "Save batch as script...": the batch's commands written into a cmd.exe
// script instead of being run. While a script is being made, the jobs hand
// every command they would run to RunJobCommand, which writes it down.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

constexpr const wchar_t* kBatchScriptName = L"_tavixBatch.cmd";

// Runs `command` in a console of its own ("FFmpeg: " and the like, white on
// blue), or, while a script is being made, writes it down and gives 0.
// `series` is 0 for a command whose failure stops the batch; the runs of one
// follow-up series share a number from NewScriptSeries and end at the
// series' first failure.
int RunJobCommand(HWND window, const std::wstring& command, const wchar_t* title, WORD showState,
                  int series = 0);
int NewScriptSeries();
bool ScriptBeingMade();
// A copy of the chapter file of the entry in work beside the script
// (_tavixBatch-chapters<n>.txt in the target folder); its path, or the
// given one when it could not be copied.
std::wstring KeepChapterFileForScript(const std::wstring& chapterFile);
// Ctrl or Shift held while a command is about to run (never while a script
// is being made: the file is the edit).
bool EditKeysHeld();

// The recorder, for the batch: every command that follows belongs to the
// entry named last.
void StartScript();
void StartScriptEntry(const std::wstring& name);
void StopScript();

struct ScriptCommand {
  std::wstring command;
  int series = 0;
};
struct ScriptEntry {
  std::wstring name;
  std::vector<ScriptCommand> commands;
};
const std::vector<ScriptEntry>& ScriptEntries();

// The script text (UTF-16; written as UTF-8) for the entries, run from the
// program folder.
std::wstring BatchScriptText(const std::vector<ScriptEntry>& entries,
                             const std::wstring& programFolder);
// A command line as cmd.exe must read it to pass it on unchanged: every %
// doubled, and & | < > ^ escaped outside double quotes.
std::wstring ScriptCommandLine(const std::wstring& command);
// A text for ECHO: % doubled, & | < > ^ ( ) escaped.
std::wstring ScriptEchoText(const std::wstring& text);
// The lines after each command that jump to label when it failed: an exit
// code of 1 and more, or a negative one (a crash).
std::wstring OnFailureGoTo(const std::wstring& label);
