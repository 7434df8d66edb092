/*
 * Fills a shell link object with the given values and saves it through the object's IPersistFile
 * interface. The results of the setters are not looked at, so the return value tells only whether
 * the save succeeded.
 */
#include "setup/shortcut.h"

#include <objbase.h>
#include <shlobj.h>

#include <string>

#include "core/files.h"

bool CreateShortcut(const wchar_t* target, const wchar_t* arguments, const wchar_t* workingFolder,
                    const wchar_t* linkPath, const wchar_t* description, const wchar_t* iconPath,
                    int iconIndex, int showCommand) {
  std::wstring folder = workingFolder ? workingFolder : L"";
  // A leading quotation mark is dropped. A string of that mark alone becomes empty and so falls
  // back to the target's folder.
  if (!folder.empty() && folder[0] == L'"') folder.erase(0, 1);
  if (folder.empty()) folder = ParentPath(target);

  const HRESULT com = CoInitialize(nullptr);
  bool saved = false;
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr,
                                 CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    link->SetPath(target);
    link->SetArguments(arguments ? arguments : L"");
    link->SetWorkingDirectory(folder.c_str());
    link->SetDescription(description);
    link->SetIconLocation(iconPath ? iconPath : L"", iconIndex);
    link->SetShowCmd(showCommand);
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      saved = SUCCEEDED(file->Save(linkPath, FALSE));
      file->Release();
    }
    link->Release();
  }
  // S_FALSE, for a thread that had COM already, counts as success and needs its own
  // CoUninitialize. A failed CoInitialize must not be balanced.
  if (SUCCEEDED(com)) CoUninitialize();
  return saved;
}
