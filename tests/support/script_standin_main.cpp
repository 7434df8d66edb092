// Stands in for the programs the helper scripts start; what it does follows
// from the name it was copied to:
//   ffmpeg.exe      makes its output (the last argument) in the current folder;
//                   with "-f concat" it also logs the list it was given
//   powershell.exe  "downloads" every DownloadFile('URL',$env:NAME) of its
//                   command by copying %STANDIN_WEB%\<last part of URL>
//                   to the path in NAME; ends with 1 when one is missing
//   certutil.exe    -hashfile PATH SHA256, printed as certutil prints it
//   youtube-dl.exe  makes "downloaded video.mp4" in the current folder
//   any other       (reg, where, winget...) only logs
// Every start appends one line to %STANDIN_LOG%: the name, the current
// folder and the arguments, separated by tabs. %STANDIN_<NAME>_EXIT% sets
// the exit code (where.exe: 1 unless set, as for a program not found);
// %STANDIN_<NAME>_STAY% keeps it running until it is ended (an open browser).
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/scoped_handle.h"
#include "support/paths.h"
#include "support/sha256.h"

namespace {

std::wstring Environment(const wchar_t* name) {
  wchar_t value[4096] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, 4096);
  return length && length < 4096 ? std::wstring(value) : std::wstring();
}

void AppendToLog(const std::string& line) {
  const std::wstring log = Environment(L"STANDIN_LOG");
  if (log.empty()) return;
  const ScopedHandle file = OwnedFileHandle(CreateFileW(
      log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void Print(const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
            &written, nullptr);
}

std::wstring Lower(std::wstring text) {
  CharLowerW(text.data());
  return text;
}

int Ffmpeg(const std::vector<std::wstring>& args) {
  bool concat = false;
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == L"-f" && args[i + 1] == L"concat") concat = true;
    if (concat && args[i] == L"-i") {
      std::string list = ReadFileBytes(args[i + 1]);
      size_t start = 0;
      while (start < list.size()) {
        size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        std::string line = list.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        AppendToLog("list\t" + line);
        start = end + 1;
      }
    }
  }
  if (args.size() > 1) WriteFileBytes(args.back(), "made by the stand-in\n");
  return 0;
}

int PowerShell(const std::vector<std::wstring>& args) {
  std::wstring command;
  for (size_t i = 1; i < args.size(); ++i) command += args[i] + L" ";
  const std::wstring web = Environment(L"STANDIN_WEB");
  const std::wstring call = L"DownloadFile('";
  for (size_t at = command.find(call); at != std::wstring::npos; at = command.find(call, at + 1)) {
    const size_t urlStart = at + call.size();
    const size_t urlEnd = command.find(L"',$env:", urlStart);
    if (urlEnd == std::wstring::npos) return 2;
    const size_t nameStart = urlEnd + 7;
    const size_t nameEnd = command.find(L')', nameStart);
    const std::wstring url = command.substr(urlStart, urlEnd - urlStart);
    const std::wstring destination = Environment(command.substr(nameStart, nameEnd - nameStart).c_str());
    const std::wstring source = web + url.substr(url.rfind(L'/') + 1);
    if (destination.empty() || !CopyFileW(source.c_str(), destination.c_str(), FALSE)) {
      Print("Exception calling \"DownloadFile\": (404) Not Found.\r\n");
      return 1;
    }
  }
  return 0;
}

int Certutil(const std::vector<std::wstring>& args) {
  if (args.size() != 4 || args[1] != L"-hashfile" || args[3] != L"SHA256") return 87;
  const std::string hex = Sha256HexOfFile(args[2]);
  if (hex.empty()) {
    Print("CertUtil: -hashfile command FAILED: 0x80070002 (WIN32: 2 ERROR_FILE_NOT_FOUND)\r\n");
    return 2;
  }
  Print("SHA256 hash of " + Utf8(args[2]) + ":\r\n" + hex +
        "\r\nCertUtil: -hashfile command completed successfully.\r\n");
  return 0;
}

}  // namespace

int wmain() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args(argv, argv + count);
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring name = Lower(self);
  name.erase(0, name.rfind(L'\\') + 1);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);

  wchar_t folder[4096] = {};
  GetCurrentDirectoryW(4096, folder);
  std::string line = Utf8(name);
  line += '\t';
  line += Utf8(folder);
  for (size_t i = 1; i < args.size(); ++i) {
    line += '\t';
    line += Utf8(args[i]);
  }
  AppendToLog(line);

  std::wstring upper = name;
  CharUpperW(upper.data());
  for (wchar_t& c : upper) if (c == L'-') c = L'_';
  if (!Environment((L"STANDIN_" + upper + L"_STAY").c_str()).empty()) Sleep(INFINITE);

  int code = 0;
  if (name == L"ffmpeg") code = Ffmpeg(args);
  else if (name == L"powershell") code = PowerShell(args);
  else if (name == L"certutil") code = Certutil(args);
  else if (name == L"youtube-dl") WriteFileBytes(L"downloaded video.mp4", "video\n");
  else if (name == L"where") code = 1;
  const std::wstring exitCode = Environment((L"STANDIN_" + upper + L"_EXIT").c_str());
  if (!exitCode.empty()) code = _wtoi(exitCode.c_str());
  return code;
}
