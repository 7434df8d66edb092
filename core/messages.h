// Message boxes and the system's error texts.
#pragma once
#include <windows.h>
#include <string>

std::wstring SystemErrorText(DWORD code);
int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption,
                const wchar_t* iconName, UINT style);
int TimedMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                    UINT style, DWORD milliseconds);

constexpr int kTimedOut = 32000;
