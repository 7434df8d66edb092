#include "capture/capture_devices.h"

#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "mainwindow/control_ids.h"

namespace {

// Longest line piece read at once, terminator included.
constexpr size_t kLineCapacity = 4096;

// Tried in this order; the first prefix that matches an entry decides.
// "<" always finds the no-audio entry.
const wchar_t* const kPreferredPrefixes[] = {L"Mikro", L"Micro", L"Intern", L"Digital", L"<"};

std::wstring Utf8ToWide(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
  return wide;
}

std::string ReadListing(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

std::wstring ListingPath() {
  std::wstring folder = tempFolder;
  if (folder.empty()) {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    folder = temp;
  }
  EnsureTrailingBackslash(folder);
  return folder + L"DsDevs.txt";
}

// Starts FFmpeg itself (no command interpreter, so nothing in the temporary
// folder's path can be expanded or run) in a hidden console of its own, with
// its standard error written to the listing file, and waits for it while the
// window's messages keep flowing. The exit code, or -1 when it did not start.
int RunListing(const std::wstring& listingPath) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE listing = CreateFileW(listingPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (listing == INVALID_HANDLE_VALUE) return -1;
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                           nullptr);

  std::wstring title = L"ffmpeg - list_devices";
  title += PickText(L"CLI is working (Press [Q] to abort operation)",
                    L"Konsole arbeitet ([Q] f\u00FCr Abbruch)");
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USEPOSITION | STARTF_USECOUNTCHARS |
                    STARTF_USEFILLATTRIBUTE | STARTF_USESTDHANDLES;
  startup.dwXCountChars = 136;
  startup.dwYCountChars = 64;
  startup.dwFillAttribute = 0x2F;
  startup.wShowWindow = SW_HIDE;
  startup.lpTitle = title.data();
  startup.hStdInput = nul;
  startup.hStdOutput = nul;
  startup.hStdError = listing;

  std::wstring command = L"FFmpeg.exe -list_devices true -f dshow -i dummy";
  PROCESS_INFORMATION process = {};
  const BOOL started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                     CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS, nullptr, nullptr, &startup, &process);
  const DWORD startError = GetLastError();
  // The child has its own copies; ours must not keep the file open.
  CloseHandle(listing);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (!started) {
    SetLastError(startError);
    return -1;
  }
  while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, INFINITE, QS_ALLINPUT) ==
         WAIT_OBJECT_0 + 1) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}

}  // namespace

const wchar_t* NoAudioEntry() {
  return PickText(L"<no audio recording>", L"<kein Audio-Mitschnitt>");
}

bool HoldsDeviceListing(const std::string& listing) {
  return FindTextAnsi(listing, "] DirectShow video devices") != kNotFound ||
         FindTextAnsi(listing, "] DirectShow audio devices") != kNotFound;
}

std::wstring DeviceNameFromLine(const std::string& line) {
  const size_t open = line.find('"');
  if (open == std::string::npos) return {};
  const size_t first = open + 1;
  size_t close = line.find('"', first);
  if (close == std::string::npos) {
    // No closing quote: up to the line's last character (its line end).
    close = line.size() > first ? line.size() - 1 : first;
  }
  return Utf8ToWide(line.substr(first, close - first));
}

void FillCaptureDevices(HWND window, const std::wstring& listingPath) {
  HWND list = GetDlgItem(window, IDC_DEVICE);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);

  // An unreadable listing leaves only the no-audio entry.
  const std::string bytes = ReadListing(listingPath);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    std::string line = bytes.substr(start, end - start);
    // Read as text: CR LF counts as LF.
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
      line.erase(line.size() - 2, 1);
    // fgets-sized pieces: a longer line is read as several.
    if (line.size() > kLineCapacity - 1) {
      line.resize(kLineCapacity - 1);
      end = start + kLineCapacity - 1;
    }
    start = end;
    if (FindTextAnsi(line, "] \"") == kNotFound) continue;
    if (FindTextAnsi(line, "\"@device") != kNotFound) continue;  // alternative name
    const std::wstring name = DeviceNameFromLine(line);
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(NoAudioEntry()));

  SendMessageW(list, CB_SETCURSEL, 0, 0);
  for (const wchar_t* prefix : kPreferredPrefixes) {
    if (SendMessageW(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(prefix)) != CB_ERR)
      break;
  }
}

void ListCaptureDevices(HWND window) {
  SetCurrentDirectoryW(programFolder.c_str());
  const std::wstring path = ListingPath();
  const int result = RunListing(path);
  if (result == -1) return;
  // FFmpeg ends every listing run with "Immediate exit requested" and a
  // non-zero code, so the listing itself tells whether it worked.
  if (result == 0 || HoldsDeviceListing(ReadListing(path))) FillCaptureDevices(window, path);
}
