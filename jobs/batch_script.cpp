/*
 * Turns a batch into a cmd.exe script by letting the normal job code run with its commands
 * recorded instead of executed. StartScript switches recording on and empties the entries,
 * StartScriptEntry opens one per file, and RunJobCommand adds commands to the latest. After
 * StopScript the entries remain, ready for BatchScriptText to write out.
 */
#include "jobs/batch_script.h"

#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/console_runner.h"

namespace {

bool making = false;
int seriesCount = 0;
std::vector<ScriptEntry> entries;

bool IsEscapedOutsideQuotes(wchar_t c) {
  return c == L'&' || c == L'|' || c == L'<' || c == L'>' || c == L'^';
}

}  // namespace

// "IF ERRORLEVEL 1" holds for exit codes of 1 and more; a program that
// crashed ends with a negative code, which only "IF NOT ERRORLEVEL 0" sees.
std::wstring OnFailureGoTo(const std::wstring& label) {
  return L"IF ERRORLEVEL 1 GOTO " + label + L"\r\nIF NOT ERRORLEVEL 0 GOTO " + label + L"\r\n";
}

// While a script is made, nothing runs and the result is 0, so the caller goes on as after a
// success. A command that comes before any entry gets an unnamed one.
int RunJobCommand(HWND window, const std::wstring& command, const wchar_t* title, WORD showState,
                  int series) {
  if (!making) return RunConsoleJob(window, command, title, 0x1F, showState);
  if (entries.empty()) StartScriptEntry(L"");
  entries.back().commands.push_back({command, series});
  return 0;
}

int NewScriptSeries() { return ++seriesCount; }

bool ScriptBeingMade() { return making; }

bool EditKeysHeld() {
  if (making) return false;
  return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0;
}

std::wstring KeepChapterFileForScript(const std::wstring& chapterFile) {
  // The number is the count of entries so far, so each file's copy has its own name: the third
  // entry gets _tavixBatch-chapters3.txt. If copying fails, the command keeps the original path.
  const std::wstring copy =
      targetFolder + L"_tavixBatch-chapters" + std::to_wstring(entries.size()) + L".txt";
  return CopyFileW(chapterFile.c_str(), copy.c_str(), FALSE) ? copy : chapterFile;
}

void StartScript() {
  making = true;
  seriesCount = 0;
  entries.clear();
}

void StartScriptEntry(const std::wstring& name) { entries.push_back({name, {}}); }

void StopScript() { making = false; }

const std::vector<ScriptEntry>& ScriptEntries() { return entries; }

std::wstring ScriptCommandLine(const std::wstring& command) {
  std::wstring line;
  bool quoted = false;
  for (wchar_t c : command) {
    if (c == L'"') quoted = !quoted;
    // Doubled even inside quotes, where cmd.exe still expands it: a&b "c&d" 5% becomes a^&b "c&d"
    // 5%%.
    if (c == L'%') {
      line += L"%%";
      continue;
    }
    if (!quoted && IsEscapedOutsideQuotes(c)) line += L'^';
    line += c;
  }
  return line;
}

std::wstring ScriptEchoText(const std::wstring& text) {
  std::wstring echo;
  for (wchar_t c : text) {
    if (c == L'%') {
      echo += L"%%";
      continue;
    }
    if (IsEscapedOutsideQuotes(c) || c == L'(' || c == L')') echo += L'^';
    echo += c;
  }
  return echo;
}

std::wstring BatchScriptText(const std::vector<ScriptEntry>& all, const std::wstring& folder) {
  std::vector<const ScriptEntry*> working;
  for (const ScriptEntry& entry : all)
    if (!entry.commands.empty()) working.push_back(&entry);
  const std::wstring count = std::to_wstring(working.size());

  std::wstring text = L"@ECHO OFF\r\nCHCP 65001 >NUL\r\nSETLOCAL DISABLEDELAYEDEXPANSION\r\n";
  // Inside the quotes cmd.exe takes & ^ ( ) as they are: only % is doubled.
  text += L"CD /D " + ScriptCommandLine(L"\"" + folder + L"\"") + L"\r\n";
  for (size_t k = 0; k < working.size(); ++k) {
    const std::wstring number = std::to_wstring(k + 1);
    text += L"ECHO [" + number + L"/" + count + L"] " + ScriptEchoText(working[k]->name) + L"\r\n";
    const std::vector<ScriptCommand>& commands = working[k]->commands;
    for (size_t c = 0; c < commands.size(); ++c) {
      text += ScriptCommandLine(commands[c].command) + L"\r\n";
      const int series = commands[c].series;
      // Commands of one series must stand together. With series 4, 4, 0, a failure of the first
      // jumps to :series4, written after the second, and the script goes on; only a failure in
      // series 0 ends it.
      const bool seriesGoesOn = series != 0 && c + 1 < commands.size() &&
                                commands[c + 1].series == series;
      if (series == 0)
        text += OnFailureGoTo(L"failed" + number);
      else if (seriesGoesOn)
        text += OnFailureGoTo(L"series" + std::to_wstring(series));
      else
        text += L":series" + std::to_wstring(series) + L"\r\n";
    }
  }
  text += L"ECHO tavix: " + count +
          UiText(TextId::ScriptFilesDone) + L"\r\n";
  text += L"EXIT /B 0\r\n";
  // These labels stand after EXIT /B 0, so only a GOTO reaches them.
  for (size_t k = 0; k < working.size(); ++k) {
    text += L":failed" + std::to_wstring(k + 1) + L"\r\n";
    text += std::wstring(L"ECHO ") + UiText(TextId::ScriptStoppedAt) +
            ScriptEchoText(working[k]->name) + L"\r\n";
    text += L"EXIT /B 1\r\n";
  }
  return text;
}
