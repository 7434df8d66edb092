// Audio capture devices, listed by FFmpeg's DirectShow input.
#pragma once
#include <windows.h>
#include <string>

void ListCaptureDevices(HWND window);
void FillCaptureDevices(HWND window, const std::wstring& listingPath);
std::wstring DeviceNameFromLine(const std::string& line);
