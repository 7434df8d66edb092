// The real main dialog, opened inside the test process (modeless, from the
// program's own template and dialog procedure), and an answerer that handles
// the message boxes and dialogs the program shows while a test waits in it.
#pragma once
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Chooses the UI language like the program, then creates the dialog.
HWND OpenMainDialog();
void CloseMainDialog(HWND dialog);

// The modes and option flags as the program starts with them.
void ResetOptionFlags();

// The option controls as the conversion tests set them: one job kind on
// (and its command sent), a list choice (and its change notice), the
// Cut/Extra line (empty: off), Audio copy.
void SetJobKind(HWND dialog, int id);
void ChooseListItem(HWND dialog, int comboId, int index);
void SetCutExtra(HWND dialog, const std::wstring& text);
void SetAudioCopy(HWND dialog, bool on);
// MP4, HD720, medium*, no Cut/Extra, no Audio copy, no 16:9 automatic: the
// controls as a fresh window has them.
void ResetOptionControls(HWND dialog);

// Points the dialog at a source and a target folder, rescans, selects the
// the list.
void UseFolders(HWND dialog, const std::wstring& source, const std::wstring& target);
// Selects exactly the named items; false when one of them is not listed.
bool SelectFiles(HWND dialog, const std::vector<std::wstring>& names);

struct SeenWindow {
  std::wstring caption;
  std::wstring text;  // message text of a box; empty for other dialogs
  size_t ffmpegRunning = 0;  // FFmpeg.exe children of this process when it came
};

// While alive, answers every message box of this process with boxButton and
// every dialog captioned dialogCaption with dialogButton.
class WindowAnswerer {
 public:
  WindowAnswerer(int boxButton, const std::wstring& dialogCaption = L"", int dialogButton = 0);
  ~WindowAnswerer();
  std::vector<SeenWindow> Seen();

 private:
  void Watch();
  int boxButton_;
  std::wstring dialogCaption_;
  int dialogButton_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> stopped_{false};
  std::mutex lock_;
  std::vector<SeenWindow> seen_;
  std::thread thread_;
};

// Holds Shift down for GetKeyState of this thread while alive.
class ShiftHeld {
 public:
  ShiftHeld();
  ~ShiftHeld();
};
