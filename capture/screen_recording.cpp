#include "capture/screen_recording.h"

#include <cwchar>

#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/batch_script.h"

namespace {

// The Cut/Extra text as the frame-rate part; "-r 16 " when Cut/Extra is off or
// holds a bare "-r ".
std::wstring FrameRatePart(const RecordingOptions& options) {
  std::wstring part = options.extraBox;
  StripDescription(part);
  if (!options.extraOn || lstrcmpiW(part.c_str(), L"-r ") == 0) part = L"-r 16 ";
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

std::wstring BuildRecordingCommand(const RecordingOptions& options, const SYSTEMTIME& startTime) {
  const std::wstring frameRate = FrameRatePart(options);
  // The batch selects the size "Original" first: the desktop keeps its own size.
  std::wstring command = L"FFmpeg.exe -y -f gdigrab -i desktop ";
  command += L' ';
  const std::wstring& device = options.device;
  // No device (an empty list) records without sound, as the no-audio entry
  // does: FFmpeg refuses an empty audio="" and would record nothing.
  if (device.empty() || device[0] == L'<') {
    command += L"-an " + frameRate + L" -f mp4 \"";
  } else {
    command += L" -f dshow -i audio=\"" + device +
                   L"\" -filter_complex amix=inputs=1 -c:v libx264 -pix_fmt yuv420p -preset "
                   L"ultrafast  " +
                   frameRate + L" -c:a aac -b:a 96k -f mp4 \"";
  }
  // targetFolder ends with a backslash already; Windows accepts the double one.
  command += targetFolder + L"\\" + CaptureTimestamp(startTime) + L"-ScreenCapture.mp4\"";
  return command;
}

int RecordScreen(HWND window, HWND status, const RecordingOptions& options) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const std::wstring command = BuildRecordingCommand(options, now);
  SetWindowTextW(status, command.c_str());
  // A script being made shows nothing and keeps the window.
  if (ScriptBeingMade()) return RunJobCommand(window, command, L"FFmpeg: ", SW_MINIMIZE);
  if (EditKeysHeld()) {
    MessageBoxW(nullptr, command.c_str(),
                UiText(TextId::FfmpegCommandLineCaption),
                MB_OK | MB_ICONINFORMATION);
  }
  ShowWindow(window, SW_MINIMIZE);
  return RunJobCommand(window, command, L"FFmpeg: ", SW_MINIMIZE);
}
