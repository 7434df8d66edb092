// Audio capture devices, listed by FFmpeg's DirectShow input.
#pragma once
#include <windows.h>
#include <string>

// Runs FFmpeg's device listing (its console owned by `owner`) into
// "DsDevs.txt" in the temporary folder and refills the combo box
// `deviceList` from it.
void ListCaptureDevices(HWND owner, HWND deviceList);
// Fills the combo box `deviceList` from a listing file (FFmpeg's UTF-8
// output), adds the no-audio entry and selects the preferred device.
void FillCaptureDevices(HWND deviceList, const std::wstring& listingPath);
// The quoted name of a listing line (as read, with its line end).
std::wstring DeviceNameFromLine(const std::string& line);

// True when the listing text holds FFmpeg's DirectShow device listing.
bool HoldsDeviceListing(const std::string& listing);
// "<no audio recording>" / "<kein Audio-Mitschnitt>".
const wchar_t* NoAudioEntry();
