#include "mainwindow/page_commands.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "core/ffmpeg_presence.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/output_name.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/console_runner.h"
#include "jobs/runs_ahead.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/folder_commands.h"
#include "mainwindow/source_scan.h"
#include "mainwindow/taskbar_progress.h"
#include "pages/audio/audio_page_writer.h"
#include "pages/audio/audio_track_files.h"
#include "pages/audio/audio_track_list.h"
#include "pages/common/page_kind.h"
#include "pages/video/video_page.h"

namespace {

// True while WriteFolderPage works. Message boxes run a message loop of their own, so a second
// HTML command can arrive before the first has ended; this flag turns it away.
bool pageCommandRunning = false;

// Text of one list entry, empty when the index does not exist. LB_GETTEXTLEN leaves out the
// terminator but LB_GETTEXT writes it: for "a.mp3" the buffer has 6 characters and is cut back to
// 5.
std::wstring ListItem(HWND window, int index) {
  HWND list = GetDlgItem(window, IDC_FILES);
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

bool Opened(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) >= 32; }

bool OpenWith(HWND window, const std::wstring& program, const std::wstring& parameters,
              const std::wstring& folder) {
  return Opened(ShellExecuteW(window, L"open", program.c_str(),
                              parameters.empty() ? nullptr : parameters.c_str(),
                              folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
}

// The player chain: the first that starts plays the file at `path`.
void PlayFile(HWND window, const std::wstring& path) {
  const std::wstring quotedFile = L"\"" + path + L"\"";
  const std::wstring vlc = L"VideoLAN\\VLC\\vlc.exe\" ";
  if (OpenWith(window, L"mpc-hc64.exe", quotedFile, programFilesDir + L"MPC-HC")) return;
  if (OpenWith(window, L"mpc-hc.exe", quotedFile, programFilesX86Dir + L"MPC-HC")) return;
  for (const std::wstring& programs : {programFilesDir, programFilesX86Dir})
    if (RunConsoleJob(window, L"\"" + programs + vlc + quotedFile, L"VLC: ", 0x1F, SW_SHOWNORMAL) == 0)
      return;
  if (OpenWith(window, quotedFile, L"", L"")) return;
  RunConsoleJob(window, L"FFplay.exe " + quotedFile, L"FFplay: ", 0x2F, SW_SHOWNORMAL);
}

void ShowPageError(HWND window, const wchar_t* text, const wchar_t* caption) {
  SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  ReportFailure(window, text, caption, MB_ICONERROR, kRefreshNoPage);
  SetFocus(GetDlgItem(window, IDC_FILES));
  SetControlsReady(window, true);
  EnableAllControls(window);
}

void ShowPageFileError(HWND window, DWORD error) {
  FailTaskbarProgress(window);
  const std::wstring text =
      UiText(TextId::ProcessAborted) + LastSystemErrorPart(L"\r\n\r\n", error);
  ShowPageError(window, text.c_str(), UiText(TextId::FfmpegReports));
}

// An entry is on the page (or all its runs are done): it loses its
// selection, and the taskbar shows how far the list has come.
void MarkDone(HWND window, int index, int done) {
  HWND list = GetDlgItem(window, IDC_FILES);
  SendMessageW(list, LB_SETSEL, FALSE, index);
  SendMessageW(list, LB_SETTOPINDEX, index, 0);
  StepTaskbarProgress(window, done);
}

// The entries that get an item, as the loops below pick them: their names
// and their places in the list.
struct PageItems {
  std::vector<std::wstring> names;
  std::vector<int> entries;
};
PageItems ItemsOf(const std::vector<std::wstring>& entries, bool (*isItemName)(const std::wstring&)) {
  PageItems items;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (IsOutputName(entries[i]) || !isItemName(entries[i])) continue;
    items.names.push_back(entries[i]);
    items.entries.push_back(static_cast<int>(i));
  }
  return items;
}

// The items' FFmpeg runs, several at once before the items are written;
// each entry counts as done when its runs are. false when they run one
// after the other, each where its item is written (FilesAtOnce 1).
bool MakeItemRunsAhead(HWND window, const PageItems& items, const std::vector<RunAhead>& runs) {
  const size_t atOnce = RefreshRunsAtOnce();
  if (atOnce <= 1) return false;
  MakeRunsAhead(window, runs, atOnce, [window, &items](size_t item, size_t itemsDone) {
    MarkDone(window, items.entries[item], static_cast<int>(itemsDone));
  });
  return true;
}

// The video page of `folder` for the entries the command started with.
// false (after the error box) when the page could not be written.
bool WriteVideoFolderPage(HWND window, const std::wstring& folder,
                          const std::vector<std::wstring>& entries) {
  VideoPage page = WriteVideoPage(window, folder, entries[0]);
  if (!page) {
    ShowPageFileError(window, GetLastError());
    return false;
  }
  const PageItems items = ItemsOf(entries, IsVideoPageName);
  const bool madeAhead = MakeItemRunsAhead(window, items, VideoItemRunsAhead(folder, items.names));
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::wstring& name = entries[i];
    if (IsOutputName(name) || !IsVideoPageName(name)) continue;
    WriteVideoItem(window, page, name, static_cast<int>(i));
    if (!madeAhead) MarkDone(window, static_cast<int>(i), static_cast<int>(i) + 1);
  }
  ForgetRunsAhead();
  if (!FinishVideoPage(page, static_cast<int>(entries.size()))) {
    ShowPageFileError(window, GetLastError());
    return false;
  }
  return true;
}

// The audio page of `folder`: every audio entry in list order. Each .mp4
// entry lowers the track numbers after it by one. false (after the error
// box) when the page could not be written.
bool WriteAudioFolderPage(HWND window, const std::wstring& folder,
                          const std::vector<std::wstring>& entries) {
  ReplacingFile page = BeginAudioPage(window, folder, entries[0]);
  if (!page) {
    ShowPageFileError(window, GetLastError());
    return false;
  }
  const PageItems items = ItemsOf(entries, IsAudioTrackName);
  const bool madeAhead = MakeItemRunsAhead(window, items, AudioItemRunsAhead(folder, items.names));
  int offset = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::wstring& name = entries[i];
    if (EndsWithNoCase(name, L".mp4")) --offset;
    if (IsOutputName(name) || !IsAudioTrackName(name)) continue;
    ExtractMissingCover(window, folder, name);
    WriteAudioTrackItem(page, folder, name, static_cast<int>(i) + offset);
    if (!madeAhead) MarkDone(window, static_cast<int>(i), static_cast<int>(i) + 1);
  }
  ForgetRunsAhead();
  if (!EndAudioPage(page, folder)) {
    ShowPageFileError(window, GetLastError());
    return false;
  }
  return true;
}

// The page of `folder`, the folder the window lists.
void RunPageCommand(HWND window, const std::wstring& folder) {
  // Without FFmpeg.exe the window's page would list every item without its
  // data, each probe's failure in a box of its own: one box says why instead.
  // A refresh run writes the page all the same and says so once.
  if (!htmlRefreshMode && StopForMissingFfmpeg(window)) return;
  targetFolder = folder;
  ScanSourceFolder(window);
  SetDlgItemTextW(window, IDC_TARGET_PATH, targetFolder.c_str());
  SelectAllFiles(window);
  const int count = static_cast<int>(SendDlgItemMessageW(window, IDC_FILES, LB_GETCOUNT, 0, 0));
  if (count <= 0) {
    ReportFailure(window, UiText(TextId::NoFilesSelected),
                  UiText(TextId::PageErrorCaption), MB_ICONERROR,
                  kRefreshNoPage);
    return;
  }
  if (!htmlRefreshMode &&
      ShowMessage(window,
                  UiText(TextId::PageCreateQuestion),
                  L"HTML media player", L"i", MB_USERICON | MB_DEFBUTTON2 | MB_YESNOCANCEL) != IDYES)
    return;
  // The entries as they stand now; the page is written for them.
  std::vector<std::wstring> entries;
  for (int i = 0; i < count; ++i) entries.push_back(ListItem(window, i));

  SetCurrentDirectoryW(programFolder.c_str());
  const int pageKind = PageKindOf(folder, entries[0]);
  SetControlsReady(window, false);

  bool written = false;
  if (pageKind == kVideoPage || pageKind == kAudioPage) {
    // Said once, before the lines of the items it leaves without their data.
    const std::wstring ffmpegMissing = FfmpegMissingText();
    if (!ffmpegMissing.empty()) ReportMissingItemData(kProgramCaption, L"", ffmpegMissing.c_str());
    StartTaskbarProgress(window, static_cast<int>(entries.size()));
    written = pageKind == kVideoPage ? WriteVideoFolderPage(window, folder, entries)
                                     : WriteAudioFolderPage(window, folder, entries);
    EndTaskbarProgress(window);
  } else {
    ShowPageError(window,
                  UiText(TextId::PageWrongFiles),
                  UiText(TextId::PageErrorCaption));
  }
  if (!written) return;
  if (!htmlRefreshMode) OpenFolderInExplorer(window, folder);

  SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  if (lstrcmpiW(sourceFolder.c_str(), targetFolder.c_str()) == 0) ScanSourceFolder(window);
  SetFocus(GetDlgItem(window, IDC_FILES));
  SelectAllFiles(window);
  SetControlsReady(window, true);
  EnableAllControls(window);
}

}  // namespace

bool PageCommandRunning() { return pageCommandRunning; }

void PlayCurrentFile(HWND window) {
  // A job in work keeps its controls off; Play would turn them back on.
  if (TitleShowsWorking()) return;
  HWND list = GetDlgItem(window, IDC_FILES);
  const LRESULT caret = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (SendMessageW(list, LB_GETCOUNT, 0, 0) <= 0) return;  // nothing to play
  const std::wstring file = ListItem(window, caret == LB_ERR ? 0 : static_cast<int>(caret));
  if (file.empty()) return;
  SetControlsReady(window, false);
  const std::wstring path = sourceFolder + file;
  if (GetKeyState(VK_SHIFT) < 0)
    OpenWith(window, L"\"" + path + L"\"", L"", L"");
  else
    PlayFile(window, path);
  SetControlsReady(window, true);
  SetFocus(list);
}

void WriteFolderPage(HWND window) {
  if (pageCommandRunning) return;
  pageCommandRunning = true;
  RunPageCommand(window, sourceFolder);
  pageCommandRunning = false;
  // Nobody answers a refresh run: it ends whatever it met, and its exit
  // code tells what that was.
  if (htmlRefreshMode) SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
}
