// A kernel handle with one owner that closes it on every way out.
#pragma once
#include <windows.h>

#include <memory>

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using ScopedHandle = std::unique_ptr<void, HandleCloser>;

// Takes over what CreateFileW gave: empty for INVALID_HANDLE_VALUE, so an
// empty handle is the one sign of failure.
inline ScopedHandle OwnedFileHandle(HANDLE handle) {
  return ScopedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}
