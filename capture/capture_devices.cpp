#include "capture/capture_devices.h"

void ListCaptureDevices(HWND) {}
void FillCaptureDevices(HWND, const std::wstring&) {}
std::wstring DeviceNameFromLine(const std::string&) { return {}; }
