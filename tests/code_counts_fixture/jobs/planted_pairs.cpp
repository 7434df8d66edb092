// Language pairs written at their call sites, for the code_counts_pairs
// test: tools/code-counts.js must name the four and pass over the comment,
// the string and the lookup.
#include "core/ui_text.h"

const wchar_t* Caption() { return PickText(L"Cancel", L"Abbrechen"); }
const char* Menu() { return PickTextAnsi("Help", "Hilfe"); }
const wchar_t* Note() { return uiGerman ? L"Ziel " : L"target "; }
const wchar_t* Point() { return uiLanguage == UiLanguage::German ? L"," : L"."; }
// PickText(L"in a comment", L"im Kommentar")
const wchar_t* Quoted() { return L"PickText(L\"in a string\")"; }
const wchar_t* Looked() { return UiText(TextId::Cancel); }
