#include "core/output_name.h"

#include "core/text.h"

const wchar_t* OutputNamePrefix() { return PickText(L"_NEW-", L"_NEU-"); }

bool IsNotOutputName(const std::wstring& name) {
  return !StartsWithNoCase(name, L"_NEU-") && !StartsWithNoCase(name, L"_NEW-");
}
