// Our own results' names: every converted file gets the output prefix, and
// the scans (the file list, the page kind, the page items) leave such names out.
#pragma once
#include <string>

// "_NEW-" in the English UI, "_NEU-" in the German UI.
const wchar_t* OutputNamePrefix();
// True when the name begins with any language's prefix, in any letter
// case: a German result stays out of the list when the UI is English.
bool IsOutputName(const std::wstring& name);
