/*
 * Fills a shell link object through COM and saves it through the same object's IPersistFile
 * interface. The result is true only if the object was created, has that interface and the save
 * succeeded.
 */
#include "setup/shortcut.h"

#include <objbase.h>
#include <shlobj.h>

#include <string>

#include "core/files.h"
#include "core/scoped_handle.h"

bool CreateShortcut(const wchar_t* target, const wchar_t* arguments, const wchar_t* workingFolder,
                    const wchar_t* linkPath, const wchar_t* description, const wchar_t* iconPath,
                    int iconIndex, int showCommand) {
  std::wstring folder = workingFolder ? workingFolder : L"";
  // A working folder that is just a quote becomes empty here and so falls back to the target's
  // folder.
  if (!folder.empty() && folder[0] == L'"') folder.erase(0, 1);
  if (folder.empty()) folder = ParentPath(target);

  // Declared before the interface pointers, so it is destroyed after them.
  const ScopedComStart com;
  bool saved = false;
  ScopedComPtr<IShellLinkW> link;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr,
                                 CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IShellLinkW,
                                 PutComPtr(link)))) {
    link->SetPath(target);
    link->SetArguments(arguments ? arguments : L"");
    link->SetWorkingDirectory(folder.c_str());
    link->SetDescription(description);
    link->SetIconLocation(iconPath ? iconPath : L"", iconIndex);
    link->SetShowCmd(showCommand);
    ScopedComPtr<IPersistFile> file;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, PutComPtr(file))))
      saved = SUCCEEDED(file->Save(linkPath, FALSE));
  }
  return saved;
}
