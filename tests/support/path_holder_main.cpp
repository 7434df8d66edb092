// Holds a path for the console runner's tests, as a virus scanner holds a
// new file or a deleted file stays "delete pending" until its last handle
// goes: as a folder in its place (which a writer is refused with "access
// denied", as a pending file is) or as a file open without write sharing
// ("sharing violation"). Sets READY once it holds the path, waits for GO,
// and lets go DELAY_MS later.
//   path_holder.exe folder|file PATH READY_EVENT GO_EVENT DELAY_MS
// Ends with 0 once it has let go; 2 when it could not hold the path, 3 when
// no GO came within two minutes, 4 when it could not let go.
#include <windows.h>

#include <cwchar>
#include <string>

#include "core/scoped_handle.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 6) return 2;
  const std::wstring kind = argv[1], path = argv[2];
  const ScopedHandle ready(OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]));
  const ScopedHandle go(OpenEventW(SYNCHRONIZE, FALSE, argv[4]));
  if (!ready || !go) return 2;
  ScopedHandle file;
  if (kind == L"folder") {
    if (!CreateDirectoryW(path.c_str(), nullptr)) return 2;
  } else {
    file = OwnedFileHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                       nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 2;
  }
  SetEvent(ready.get());
  if (WaitForSingleObject(go.get(), 120000) != WAIT_OBJECT_0) return 3;
  Sleep(static_cast<DWORD>(_wtoi(argv[5])));
  if (kind == L"folder") return RemoveDirectoryW(path.c_str()) ? 0 : 4;
  file.reset();
  return 0;
}
