#include "capture/screen_recording.h"

#include <cwchar>

#include "core/state.h"
#include "core/text.h"
#include "jobs/batch_script.h"
#include "jobs/command_builder.h"
#include "mainwindow/control_ids.h"

namespace {

constexpr int kExtraCapacity = 4097;  // characters of the Cut/Extra text taken

std::wstring ControlText(HWND window, int id, int limit) {
  HWND control = GetDlgItem(window, id);
  int length = GetWindowTextLengthW(control);
  if (length > limit) length = limit;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(control, text.data(), length + 1);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

std::wstring SelectedDevice(HWND window) {
  HWND list = GetDlgItem(window, IDC_DEVICE);
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return {};
  const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got =
      SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

// The Cut/Extra text as the frame-rate part; "-r 16 " when Cut/Extra is off or
// holds a bare "-r ".
std::wstring FrameRatePart(HWND window) {
  std::wstring part = ControlText(window, IDC_EXTRA, kExtraCapacity);
  StripDescription(part);
  if (IsDlgButtonChecked(window, IDC_EXTRA_ON) != BST_CHECKED ||
      lstrcmpiW(part.c_str(), L"-r ") == 0)
    part = L"-r 16 ";
  return part;
}

}  // namespace

std::wstring CaptureTimestamp(const SYSTEMTIME& time) {
  wchar_t text[64];
  swprintf(text, sizeof text / sizeof text[0], L"%04i-%02i-%02i@%02i-%02i-%02i",
           static_cast<int>(time.wYear), static_cast<int>(time.wMonth),
           static_cast<int>(time.wDay), static_cast<int>(time.wHour),
           static_cast<int>(time.wMinute), static_cast<int>(time.wSecond));
  return text;
}

void BuildRecordingCommand(HWND window, const SYSTEMTIME& startTime) {
  const std::wstring frameRate = FrameRatePart(window);
  // The batch selects the size "Original" first: the desktop keeps its own size.
  commandLine = L"FFmpeg.exe -y -f gdigrab -i desktop ";
  commandLine += L' ';
  const std::wstring device = SelectedDevice(window);
  if (!device.empty() && device[0] == L'<') {
    commandLine += L"-an " + frameRate + L" -f mp4 \"";
  } else {
    commandLine += L" -f dshow -i audio=\"" + device +
                   L"\" -filter_complex amix=inputs=1 -c:v libx264 -pix_fmt yuv420p -preset "
                   L"ultrafast  " +
                   frameRate + L" -c:a aac -b:a 96k -f mp4 \"";
  }
  // targetFolder ends with a backslash already; Windows accepts the double one.
  commandLine += targetFolder + L"\\" + CaptureTimestamp(startTime) + L"-ScreenCapture.mp4\"";
}

int RecordScreen(HWND window) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  BuildRecordingCommand(window, now);
  SetDlgItemTextW(window, IDC_STATUS, commandLine.c_str());
  // A script being made shows nothing and keeps the window.
  if (ScriptBeingMade()) return RunJobCommand(window, L"FFmpeg: ", SW_MINIMIZE);
  if (EditKeysHeld()) {
    MessageBoxW(nullptr, commandLine.c_str(),
                PickText(L"FFmpeg command line:", L"FFmpeg-Kommandozeile:"),
                MB_OK | MB_ICONINFORMATION);
  }
  ShowWindow(window, SW_MINIMIZE);
  return RunJobCommand(window, L"FFmpeg: ", SW_MINIMIZE);
}
