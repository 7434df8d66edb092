// One owner per handle: each kind of handle, key, allocation and COM pointer
// has a small type here that closes it in its destructor, on every way out.
// The owners move but never copy; release() hands a handle on to a caller
// that keeps it past the owner's scope.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <cstddef>

template <typename Handle, typename Closer>
class ScopedResource {
 public:
  ScopedResource() = default;
  explicit ScopedResource(Handle handle) : handle_(handle) {}
  ScopedResource(ScopedResource&& other) noexcept : handle_(other.release()) {}
  ScopedResource& operator=(ScopedResource&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ScopedResource(const ScopedResource&) = delete;
  ScopedResource& operator=(const ScopedResource&) = delete;
  ~ScopedResource() { reset(); }

  Handle get() const { return handle_; }
  Handle operator->() const { return handle_; }  // for a COM pointer's methods
  explicit operator bool() const { return handle_ != nullptr; }
  friend bool operator==(const ScopedResource& owner, std::nullptr_t) { return !owner; }
  // The handle, no longer owned here.
  Handle release() {
    const Handle handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  // Closes the handle held and takes over the one given.
  void reset(Handle handle = nullptr) {
    const Handle old = handle_;
    handle_ = handle;
    if (old) Closer{}(old);
  }
  // For a call that hands a new handle back through a pointer (RegOpenKeyExW,
  // CoCreateInstance): what was held is closed first.
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  Handle handle_ = nullptr;
};

// A kernel handle: a file, process, thread, token, mutex or snapshot.
struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using ScopedHandle = ScopedResource<HANDLE, HandleCloser>;

// Takes over what CreateFileW (or another call that fails with
// INVALID_HANDLE_VALUE, as CreateToolhelp32Snapshot) gave: empty for
// INVALID_HANDLE_VALUE, so an empty handle is the one sign of failure.
inline ScopedHandle OwnedFileHandle(HANDLE handle) {
  return ScopedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Closes the handle now, for a caller that needs to know whether the close
// went through (a file's last buffered write may fail only there).
inline bool CloseNow(ScopedHandle& handle) { return CloseHandle(handle.release()) != FALSE; }

// A started process and its first thread, as CreateProcessW fills them in
// (pass &owner): both handles are closed in the destructor.
struct ScopedProcess : PROCESS_INFORMATION {
  ScopedProcess() : PROCESS_INFORMATION{} {}
  ScopedProcess(ScopedProcess&& other) noexcept : PROCESS_INFORMATION(other.release()) {}
  ScopedProcess& operator=(ScopedProcess&& other) noexcept {
    if (this != &other) {
      reset();
      PROCESS_INFORMATION::operator=(other.release());
    }
    return *this;
  }
  ~ScopedProcess() { reset(); }

  // The handles and ids, no longer owned here.
  PROCESS_INFORMATION release() {
    const PROCESS_INFORMATION given = *this;
    PROCESS_INFORMATION::operator=(PROCESS_INFORMATION{});
    return given;
  }
  void reset() {
    if (hThread) CloseHandle(hThread);
    if (hProcess) CloseHandle(hProcess);
    PROCESS_INFORMATION::operator=(PROCESS_INFORMATION{});
  }
};

// A FindFirstFileW search.
struct FindCloser {
  void operator()(HANDLE search) const { FindClose(search); }
};
using ScopedFind = ScopedResource<HANDLE, FindCloser>;

// Takes over what FindFirstFileW gave: empty when nothing matched.
inline ScopedFind OwnedSearch(HANDLE search) {
  return ScopedFind(search == INVALID_HANDLE_VALUE ? nullptr : search);
}

// An opened or created registry key (never one of the predefined roots).
struct RegKeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using ScopedRegKey = ScopedResource<HKEY, RegKeyCloser>;

// Memory the system allocated with LocalAlloc (CommandLineToArgvW's array).
struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};
template <typename Pointer>
using ScopedLocal = ScopedResource<Pointer, LocalFreer>;

// Memory allocated on the process heap (as Wine's wine_get_unix_file_name
// gives it).
struct ProcessHeapFreer {
  void operator()(void* memory) const { HeapFree(GetProcessHeap(), 0, memory); }
};
template <typename Pointer>
using ScopedHeapMem = ScopedResource<Pointer, ProcessHeapFreer>;

// Memory a shell or COM call allocated with CoTaskMemAlloc (an item id list,
// a path string).
struct CoTaskMemFreer {
  void operator()(void* memory) const { CoTaskMemFree(memory); }
};
template <typename Pointer>
using ScopedCoMem = ScopedResource<Pointer, CoTaskMemFreer>;

// A GDI object: a font, a bitmap, a brush.
struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Object>
using ScopedGdiObject = ScopedResource<Object, GdiObjectDeleter>;

// A memory device context from CreateCompatibleDC.
struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using ScopedDc = ScopedResource<HDC, DcDeleter>;

// A window's device context from GetDC (the screen's for no window), given
// back to that window.
class ScopedWindowDc {
 public:
  explicit ScopedWindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ScopedWindowDc(const ScopedWindowDc&) = delete;
  ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
  ~ScopedWindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// An icon made by the program (not a shared one from LoadIcon).
struct IconDestroyer {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using ScopedIcon = ScopedResource<HICON, IconDestroyer>;

// A library loaded with LoadLibrary.
struct LibraryFreer {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};
using ScopedLibrary = ScopedResource<HMODULE, LibraryFreer>;

// A COM interface pointer: one reference, given back in the destructor.
struct ComReleaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ScopedComPtr = ScopedResource<Interface*, ComReleaser>;

// For CoCreateInstance and QueryInterface: where the new pointer goes.
template <typename Interface>
void** PutComPtr(ScopedComPtr<Interface>& owner) {
  return reinterpret_cast<void**>(owner.put());
}

// COM started on this thread for the owner's lifetime; ended again only when
// this start counted (S_OK or S_FALSE), not when another mode was in place.
class ScopedComStart {
 public:
  explicit ScopedComStart(DWORD mode = COINIT_APARTMENTTHREADED)
      : started_(SUCCEEDED(CoInitializeEx(nullptr, mode))) {}
  ScopedComStart(const ScopedComStart&) = delete;
  ScopedComStart& operator=(const ScopedComStart&) = delete;
  ~ScopedComStart() {
    if (started_) CoUninitialize();
  }
  bool started() const { return started_; }

 private:
  bool started_;
};
