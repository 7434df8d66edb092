// What tavix.exe carries: 64-bit GUI image, only system DLLs, the icon
// group "I", the manifest and the version block.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "support/paths.h"

namespace {

// Reads the program's bytes from disk and walks its headers by hand, without loading it. Each
// signature is asserted before the structure behind it is used, so a file of another format ends
// the test there.
TEST(TavixExe, IsA64BitGuiProgramThatNeedsOnlySystemDlls) {
  const std::string image = ReadFileBytes(TavixExe());
  ASSERT_GT(image.size(), 4096u);
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
  ASSERT_EQ(dos->e_magic, IMAGE_DOS_SIGNATURE);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(image.data() + dos->e_lfanew);
  ASSERT_EQ(nt->Signature, IMAGE_NT_SIGNATURE);
  EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

  // Map the import directory's RVAs to file offsets through the sections.
  auto sections = IMAGE_FIRST_SECTION(nt);
  // The image is in its on-disk layout, where sections lie at other offsets than in memory. With a
  // section at RVA 0x1000 and raw data at 0x400, RVA 0x1010 gives 0x410. An RVA outside the
  // sections gives 0.
  auto offsetOf = [&](DWORD rva) -> size_t {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = sections[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.Misc.VirtualSize)
        return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return 0;
  };
  const DWORD importRva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  ASSERT_NE(importRva, 0u);
  std::set<std::string> dlls;
  // The import table has no count: a descriptor whose Name is zero ends it. Name is itself an RVA,
  // so it goes through offsetOf too.
  for (auto entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image.data() + offsetOf(importRva));
       entry->Name; ++entry) {
    std::string name = image.data() + offsetOf(entry->Name);
    // Import names may come in any case, while the list below is lower case. The cast keeps
    // tolower from getting a negative value.
    for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    dlls.insert(name);
  }
  const std::set<std::string> system = {
      "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "ole32.dll",
      "oleaut32.dll", "comctl32.dll", "comdlg32.dll", "shlwapi.dll", "msvcrt.dll"};
  // rfind from position 0 matches only at the start, so it accepts the API set names by their
  // prefix.
  for (const std::string& dll : dlls)
    EXPECT_TRUE(system.count(dll) || dll.rfind("api-ms-win-", 0) == 0) << "imports " << dll;
  // Without this, an empty set of imports would pass the loop above.
  EXPECT_TRUE(dlls.count("user32.dll"));
}

TEST(TavixExe, CarriesIconManifestAndVersion) {
  // Mapped as data, the program runs no code and has no imports resolved, yet its resources can be
  // found.
  HMODULE exe = LoadLibraryExW(TavixExe().c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(exe, nullptr);
  // Resource names ignore case: the code asks for "i".
  EXPECT_NE(FindResourceW(exe, L"I", RT_GROUP_ICON), nullptr);
  HICON icon = static_cast<HICON>(LoadImageW(exe, L"i", IMAGE_ICON, 32, 32, 0));
  ASSERT_NE(icon, nullptr);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bitmap = {};
  GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  EXPECT_EQ(bitmap.bmWidth, 32);
  EXPECT_EQ(bitmap.bmHeight, 32);
  // GetIconInfo hands out copies of both bitmaps, which the caller must delete apart from the
  // icon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);

  HRSRC manifest = FindResourceW(exe, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  const char* xml = static_cast<const char*>(LockResource(LoadResource(exe, manifest)));
  // A resource has no terminating NUL, so its length must come from SizeofResource.
  const std::string text(xml, SizeofResource(exe, manifest));
  for (const char* needle : {"Microsoft.Windows.Common-Controls", "6.0.0.0", "PerMonitorV2",
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "asInvoker",
                             "name=\"Orvane.tavix\" version=\"1.9.0.0\""})
    EXPECT_NE(text.find(needle), std::string::npos) << needle;
  FreeLibrary(exe);

  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(TavixExe().c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(TavixExe().c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first: 9 and 1 give 0x00010009, version 1.9.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(9, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  // A missing string comes back empty and fails its comparison, instead of a null pointer being
  // read. 040904B0 is US English (0409) with the Unicode code page 1200 (04B0).
  auto value = [&](const wchar_t* name) {
    wchar_t* text = nullptr;
    UINT chars = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &chars)) return std::wstring();
    return std::wstring(text);
  };
  EXPECT_EQ(value(L"CompanyName"), L"Orvane");
  EXPECT_EQ(value(L"ProductName"), L"tavix - FFmpeg GUI");
  EXPECT_EQ(value(L"FileVersion"), L"1.9.0.0");
  EXPECT_EQ(value(L"ProductVersion"), L"1.9.0.0");
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(9, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
}

}  // namespace
