// A table is the home of the texts: nothing here counts.
const wchar_t* const kPlanted = uiGerman ? L"b" : L"a";
