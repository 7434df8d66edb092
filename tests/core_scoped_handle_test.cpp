// The owners of handles, keys, GDI objects and COM pointers: each closes
// what it holds exactly once, whichever way the handle leaves it, and with
// the call of its own kind.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "core/scoped_handle.h"

namespace {

// A closer that writes down what it closed.
std::vector<int*> closed;
// Has no state of its own and writes to the shared `closed` list, which therefore has to be
// cleared before each check. The handles are addresses of local ints and are only compared, so
// nothing is really freed.
struct RecordingCloser {
  void operator()(int* handle) const { closed.push_back(handle); }
};
using Recorded = ScopedResource<int*, RecordingCloser>;

TEST(ScopedResource, ClosesEachHandleOnceWhicheverWayItLeaves) {
  int a = 0, b = 0, c = 0;
  closed.clear();
  {
    Recorded owner(&a);
    EXPECT_TRUE(owner);
    EXPECT_EQ(owner.get(), &a);
  }
  EXPECT_EQ(closed, std::vector<int*>{&a}) << "the destructor";

  closed.clear();
  {
    Recorded first(&a);
    Recorded second(std::move(first));
    // The source of a move is left empty; otherwise both destructors would close the same handle.
    EXPECT_FALSE(first);
    EXPECT_TRUE(first == nullptr);
    EXPECT_EQ(second.get(), &a);
    Recorded third(&b);
    // The replaced handle is closed at the assignment itself, not at the end of the scope.
    third = std::move(second);  // b goes, a moves on
    EXPECT_EQ(closed, std::vector<int*>{&b});
    EXPECT_EQ(third.get(), &a);
  }
  // Three owners ended here, but only `third` still held something, so `a` appears once.
  EXPECT_EQ(closed, (std::vector<int*>{&b, &a})) << "moves close only the replaced one";

  closed.clear();
  {
    Recorded owner(&a);
    int* given = owner.release();
    EXPECT_EQ(given, &a);
    EXPECT_FALSE(owner);
  }
  EXPECT_TRUE(closed.empty()) << "a released handle is the caller's";

  closed.clear();
  {
    Recorded owner(&a);
    owner.reset(&b);
    EXPECT_EQ(closed, std::vector<int*>{&a});
    *owner.put() = &c;  // as an API hands a new one back
    // put() closes the `b` still held before it gives out the address; otherwise the new handle
    // would overwrite it and it would never be closed.
    EXPECT_EQ(closed, (std::vector<int*>{&a, &b}));
    owner.reset();
    EXPECT_EQ(closed, (std::vector<int*>{&a, &b, &c}));
    owner.reset();  // empty: nothing more to close
  }
  EXPECT_EQ(closed, (std::vector<int*>{&a, &b, &c}));
}

// A COM object that counts its references.
struct CountedObject : IUnknown {
  // Starts at 1, the reference a creator hands to its caller.
  ULONG references = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Only counts and does not delete: the object lives on the test's stack, and its count is read
  // after the last release.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
};

// GetHandleInformation fails for a closed handle. Windows reuses handle values, so the question
// belongs right after the owner's end, before anything else is opened.
bool KernelHandleOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != 0;
}

// The query needs KEY_QUERY_VALUE, which is why the key below is opened with that right.
bool KeyOpen(HKEY key) {
  DWORD values = 0;
  return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                          nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// Each kind: made, owned in a scope, then gone; `open` tells whether it still is.
TEST(ScopedOwners, EachKindIsClosedWhenItsOwnerEnds) {
  struct Case {
    const char* kind;
    // Sets `open` to a probe that holds a copy of the raw handle, never the owner, since the owner
    // ends when this function returns and the probe is asked again after that.
    std::function<void(std::function<bool()>& open)> makeAndOwn;
  };
  const Case cases[] = {
      {"kernel handle",
       [](std::function<bool()>& open) {
         const ScopedHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
         const HANDLE raw = event.get();
         open = [raw] { return KernelHandleOpen(raw); };
         ASSERT_TRUE(open());
       }},
      {"file handle, and none for INVALID_HANDLE_VALUE",
       [](std::function<bool()>& open) {
         // INVALID_HANDLE_VALUE is not null, so it has to be turned into an empty owner; otherwise
         // a failed CreateFileW would count as an open file.
         EXPECT_FALSE(OwnedFileHandle(INVALID_HANDLE_VALUE));
         const ScopedHandle file = OwnedFileHandle(CreateFileW(
             L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
         const HANDLE raw = file.get();
         open = [raw] { return KernelHandleOpen(raw); };
         ASSERT_TRUE(open());
       }},
      {"process and thread",
       [](std::function<bool()>& open) {
         ScopedProcess started;
         STARTUPINFOW si = {};
         si.cb = sizeof si;
         // An array and not a literal pointer, because CreateProcessW may write to its command
         // line.
         wchar_t line[] = L"cmd.exe /c exit 0";
         ASSERT_TRUE(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                    nullptr, nullptr, &si, &started));
         ScopedProcess moved(std::move(started));
         EXPECT_EQ(started.hProcess, nullptr);
         EXPECT_EQ(started.hThread, nullptr);
         // The process ending does not close these handles; they stay open until the owner closes
         // them, which is what gets checked.
         WaitForSingleObject(moved.hProcess, 30000);
         const HANDLE process = moved.hProcess, thread = moved.hThread;
         // Joined by "or", so that one handle left open is enough to fail; the check below uses
         // "and", since both must be open at first.
         open = [process, thread] { return KernelHandleOpen(process) || KernelHandleOpen(thread); };
         ASSERT_TRUE(KernelHandleOpen(process) && KernelHandleOpen(thread));
       }},
      {"registry key",
       [](std::function<bool()>& open) {
         ScopedRegKey key;
         ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_QUERY_VALUE, key.put()),
                   ERROR_SUCCESS);
         const HKEY raw = key.get();
         open = [raw] { return KeyOpen(raw); };
         ASSERT_TRUE(open());
       }},
      {"GDI font",
       [](std::function<bool()>& open) {
         const ScopedGdiObject<HFONT> font(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                                       FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                                       L"Courier New"));
         const HFONT raw = font.get();
         open = [raw] { return GetObjectType(raw) == OBJ_FONT; };
         ASSERT_TRUE(open());
       }},
      {"memory device context",
       [](std::function<bool()>& open) {
         // A device context made by CreateCompatibleDC is ended with DeleteDC, not with ReleaseDC,
         // which belongs to GetDC.
         const ScopedDc dc(CreateCompatibleDC(nullptr));
         const HDC raw = dc.get();
         open = [raw] { return GetObjectType(raw) == OBJ_MEMDC; };
         ASSERT_TRUE(open());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::function<bool()> open;
    c.makeAndOwn(open);
    // A failed ASSERT in makeAndOwn leaves only that function, so an empty `open` must stop the
    // test here; calling it would throw.
    ASSERT_TRUE(open) << "not made";
    EXPECT_FALSE(open()) << "still open after its owner ended";
  }
}

TEST(ScopedComPtr, GivesBackTheOneReferenceItHolds) {
  CountedObject object;
  {
    ScopedComPtr<CountedObject> first;
    *first.put() = &object;  // as CoCreateInstance hands it over
    // Taking over the pointer adds no reference: the owner uses the one handed to it.
    EXPECT_EQ(object.references, 1u);
    ScopedComPtr<CountedObject> second(std::move(first));
    EXPECT_EQ(second->references, 1u);
  }
  // The count is unsigned, so a second release would wrap to a huge number and fail here too.
  EXPECT_EQ(object.references, 0u);
}

// COM is ended again only by the start that counted: not when another mode
// was already in place on the thread.
TEST(ScopedComStart, EndsOnlyAStartThatCounted) {
  // COM's mode belongs to a thread, so each part gets a fresh one with no earlier start on it.
  std::thread([] {
    {
      const ScopedComStart com;
      EXPECT_TRUE(com.started());
      const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      EXPECT_EQ(again, S_FALSE) << "COM runs while owned";
      // S_FALSE counts as a start as well and needs its own CoUninitialize, or COM would still run
      // after the owner ends.
      CoUninitialize();
    }
    const HRESULT after = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_EQ(after, S_OK) << "COM ended with its owner";
    if (SUCCEEDED(after)) CoUninitialize();
  }).join();
  std::thread([] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
      // The thread is already multithreaded, so this start fails and adds no count. Ending it
      // anyway would take away the thread's own start, and the call below would give S_OK instead
      // of S_FALSE.
      const ScopedComStart com;  // apartment-threaded: refused on this thread
      EXPECT_FALSE(com.started());
    }
    const HRESULT still = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    EXPECT_EQ(still, S_FALSE) << "the thread's own start must stay";
    // Two calls for the two starts that counted, the S_OK and the S_FALSE one.
    CoUninitialize();
    CoUninitialize();
  }).join();
}

}  // namespace
