#include "mainwindow/source_scan.h"

void ScanSourceFolder(HWND) {}
void AddMatchingFiles(HWND, const std::wstring&, int, bool) {}
bool IsNotOutputName(const std::wstring&) { return true; }
void ShowSelectionInfo(HWND) {}
