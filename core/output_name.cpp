#include "core/output_name.h"

#include "core/text.h"

namespace {

// English and German; a folder may hold results made in either language.
constexpr const wchar_t* kOutputPrefixes[] = {L"_NEW-", L"_NEU-"};

}  // namespace

const wchar_t* OutputNamePrefix() { return PickText(kOutputPrefixes[0], kOutputPrefixes[1]); }

bool IsOutputName(const std::wstring& name) {
  for (const wchar_t* prefix : kOutputPrefixes)
    if (StartsWithNoCase(name, prefix)) return true;
  return false;
}
