// Language pairs written at their call sites, for the code_counts_pairs
// test: tools/code-counts.js must name the three calls and pass over the
// comment and the string.
#include "core/ui_text.h"

const wchar_t* Caption() { return PickText(L"Cancel", L"Abbrechen"); }
const char* Menu() { return PickTextAnsi("Help", "Hilfe"); }
const wchar_t* Note(bool german) { return uiGerman ? L"Ziel " : L"target "; }
// PickText(L"in a comment", L"im Kommentar")
const wchar_t* Quoted() { return L"PickText(L\"in a string\")"; }
const wchar_t* Looked() { return UiText(TextId::Cancel); }
