// Entry of every test program. CTest reads the exit code: 1 when a test
// failed, 77 (SKIP_RETURN_CODE) when none failed but some were skipped
// because the platform lacks what they need, 0 when all passed.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The probes write reports with fixed names into the temporary folder, and
// every program of a Wine prefix shares one: test programs running side by
// side (and the tavix.exe they start, which inherits the environment) each
// get a folder of their own.
std::wstring UseOwnTempFolder() {
  wchar_t base[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, base);
  if (length == 0 || length > MAX_PATH) return {};
  const std::wstring folder =
      std::wstring(base) + L"tavix-test-" + std::to_wstring(GetCurrentProcessId());
  if (!CreateDirectoryW(folder.c_str(), nullptr)) return {};
  SetEnvironmentVariableW(L"TMP", folder.c_str());
  SetEnvironmentVariableW(L"TEMP", folder.c_str());
  return folder;
}

void RemoveFolder(const std::wstring& folder) {
  if (folder.empty()) return;
  std::wstring from = folder + L'\0';  // the shell wants a list ending in two NULs
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NO_UI;
  SHFileOperationW(&operation);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const std::wstring temp = UseOwnTempFolder();
  const int failed = RUN_ALL_TESTS();
  RemoveFolder(temp);
  if (failed != 0) return 1;
  return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? 77 : 0;
}
