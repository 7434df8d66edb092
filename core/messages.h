// Message boxes and the system's error texts.
#pragma once
#include <windows.h>
#include <string>

std::wstring SystemErrorText(DWORD code);
// A failure box's last part: gap, "Last System Error:", a line break and the
// system's text for code; empty when code is 0 (the system had no error to
// tell, and "Success" under a failure would mislead).
std::wstring LastSystemErrorPart(const wchar_t* gap, DWORD code);
int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption,
                const wchar_t* iconName, UINT style);
int TimedMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                    UINT style, DWORD milliseconds);

constexpr int kTimedOut = 32000;

// The text on the standard error the process was given (a batch file's
// "2>>log", a pipe, NUL), every line break as CR LF and one after the last
// line: UTF-8, or as text when that is a console. False when the process
// has none (started from Explorer).
bool WriteStandardError(const std::wstring& text);
// The same; a process with no standard error writes into the console of the
// program that started it (a batch file's, a command prompt's). False when
// there is none either (started from Explorer or a shortcut).
bool WriteStandardErrorOrConsole(const std::wstring& text);

// Exit codes of a refresh run (tavix.exe FOLDER).
constexpr int kRefreshPageWritten = 0;
constexpr int kRefreshNoPage = 5;              // nothing to list, or the page could not be written
constexpr int kRefreshItemsWithoutData = 6;    // page written, some items lack what a run should give

// A failure the user must see. In the window: the message box, whose answer
// is returned. A refresh run has nobody to answer a box: the caption and text
// go, after the folder's path (and, when given, the file's name), to standard
// error, the run's exit code remembers `refreshOutcome`, and IDOK is returned.
int ReportFailure(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style,
                  int refreshOutcome, const std::wstring& fileName = L"");
// A failure the window keeps quiet about (an extraction that gave nothing,
// a file FFmpeg could not read): in a refresh run a line on standard error,
// ending in text ("failed" when none is given), and exit code 6.
void ReportMissingItemData(const std::wstring& caption, const std::wstring& fileName,
                           const wchar_t* text = nullptr);
// What the refresh run met so far: 0, 5 or 6 (5 wins over 6).
int RefreshExitCode();
