#include "capture/capture_devices.h"

#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/console_runner.h"

namespace {

// Longest line piece read at once, terminator included.
constexpr size_t kLineCapacity = 4096;

// Tried in this order; the first prefix that matches an entry decides.
// "<" always finds the no-audio entry.
const wchar_t* const kPreferredPrefixes[] = {L"Mikro", L"Micro", L"Intern", L"Digital", L"<"};

std::string ReadListing(const std::wstring& path) {
  std::string bytes;
  // Shared, since another handle may still be open on it.
  ReadWholeFile(path, ReadSharing::kWithWriters, bytes);
  return bytes;
}

std::wstring ListingPath() {
  std::wstring folder = tempFolder;
  if (folder.empty()) {
    const DWORD needed = GetTempPathW(0, nullptr);
    folder.assign(needed, L'\0');
    folder.resize(GetTempPathW(needed, folder.data()));
  }
  EnsureTrailingBackslash(folder);
  return folder + ProcessUniqueName(L"DsDevs.txt");
}

// A closing bracket, one or more blanks and a double quote: FFmpeg's log
// prefix ("[dshow @ 000000000041c000] ", ending in a blank) and a quoted
// name, which FFmpeg writes with a blank of its own in front.
bool HasQuotedNameAfterPrefix(const std::string& line) {
  for (size_t at = line.find("] "); at != std::string::npos; at = line.find("] ", at + 1)) {
    size_t next = at + 1;
    while (next < line.size() && line[next] == ' ') ++next;
    if (next < line.size() && line[next] == '"') return true;
  }
  return false;
}

// A device's line: its quoted name after the log prefix; the alternative
// names ("@device_...") are the same devices again.
bool IsDeviceLine(const std::string& line) {
  return HasQuotedNameAfterPrefix(line) && FindTextAnsi(line, "\"@device") == kNotFound;
}

}  // namespace

const wchar_t* NoAudioEntry() {
  return UiText(TextId::NoAudioRecording);
}

// FFmpeg 4.x heads the video and the audio part with a line of its own;
// 5.0 and later print only the devices, one line each with its kinds
// ("Name" (audio)). Both say "(or none found)" for a kind without devices.
bool HoldsDeviceListing(const std::string& listing) {
  if (FindTextAnsi(listing, "] DirectShow video devices") != kNotFound ||
      FindTextAnsi(listing, "] DirectShow audio devices") != kNotFound ||
      FindTextAnsi(listing, " devices (or none found)") != kNotFound)
    return true;
  size_t start = 0;
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    if (IsDeviceLine(listing.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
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

void FillCaptureDevices(HWND deviceList, const std::wstring& listingPath) {
  HWND list = deviceList;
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
    if (!IsDeviceLine(line)) continue;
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

void ListCaptureDevices(HWND owner, HWND deviceList) {
  SetCurrentDirectoryW(programFolder.c_str());
  const std::wstring path = ListingPath();
  // FFmpeg is started directly with its standard error in the listing file,
  // not through cmd.exe and "2>", so nothing in the temporary folder's path
  // can be expanded or run.
  const std::wstring command = L"FFmpeg.exe -list_devices true -f dshow -i dummy";
  const int result = RunConsoleJobToFile(owner, command, L"ffmpeg - list_devices", 0x2F,
                                         SW_HIDE, path);
  // FFmpeg ends every listing run with "Immediate exit requested" and a
  // non-zero code, so the listing itself tells whether it worked.
  if (result != -1 && (result == 0 || HoldsDeviceListing(ReadListing(path))))
    FillCaptureDevices(deviceList, path);
  DeleteFileW(path.c_str());
}
