// What a page refresh costs on top of FFmpeg: tavix.exe FOLDER on 100 short
// clips with subtitles, against the FFmpeg runs the page needs (two probes
// per video and one more for the first, the WebVTT and poster extractions)
// started directly, one after the other, in new hidden consoles like the
// program's. Then the second refresh (posters and subtitles exist) against
// its probes alone.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

constexpr int kClips = 100;

// Runs a command line in a new hidden console, its standard error into a
// file when one is given, and waits.
void RunDirect(const std::wstring& line, const std::wstring& errorFile) {
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  HANDLE error = INVALID_HANDLE_VALUE;
  if (!errorFile.empty()) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    error = CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    si.dwFlags |= STARTF_USESTDHANDLES;
    si.hStdError = error;
  }
  PROCESS_INFORMATION pi = {};
  std::wstring command = line;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, error != INVALID_HANDLE_VALUE,
                     CREATE_NEW_CONSOLE, nullptr, nullptr, &si, &pi)) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  if (error != INVALID_HANDLE_VALUE) CloseHandle(error);
}

std::wstring Name(int i) {
  wchar_t name[32];
  wsprintfW(name, L"clip %03d.mp4", i);
  return name;
}

std::wstring MakeFolder(const std::wstring& name, const std::wstring& clip) {
  const std::wstring folder = FreshFolder(name);
  for (int i = 0; i < kClips; ++i) CopyFileW(clip.c_str(), (folder + Name(i)).c_str(), FALSE);
  return folder;
}

void RunProbes(const std::wstring& folder, const std::wstring& temp, int i) {
  const std::wstring probe = Quoted(FfmpegExe()) + L" -y -i \"" + folder + Name(i) + L"\" -an -vn -sn -dn null NUL";
  RunDirect(probe, temp + L"streams.txt");
  RunDirect(probe, temp + L"duration.txt");
}

void RunExtractions(const std::wstring& folder, int i) {
  const std::wstring video = folder + Name(i);
  const std::wstring base = video.substr(0, video.size() - 4);
  RunDirect(Quoted(FfmpegExe()) + L" -y -i \"" + video + L"\" -vn -an -c:s webvtt -map 0:s:0 \"" + base + L".vtt\"", L"");
  RunDirect(Quoted(FfmpegExe()) + L" -y -i \"" + video + L"\" -ss 5 -vframes 1 -f mjpeg \"" + base + L".jpg\"", L"");
}

double Refresh(const std::wstring& folder) {
  std::wstring argument = folder;
  argument.pop_back();
  const LARGE_INTEGER start = Now();
  const ProgramResult result = RunProgram(Quoted(TavixExe()) + L" " + Quoted(argument), 900000);
  const LARGE_INTEGER end = Now();
  if (!result.started || result.exitCode != 0) std::printf("tavix.exe FOLDER failed (%lu)\n", result.exitCode);
  return Seconds(start, end);
}

}  // namespace

int wmain() {
  const std::wstring work = FreshFolder(L"bench_video_page_work");
  WriteFileBytes(work + L"s.srt", "1\r\n00:00:01,000 --> 00:00:04,000\r\nHallo\r\n\r\n");
  const std::wstring clip = work + L"clip.mp4";
  RunProgram(Quoted(FfmpegExe()) + L" -y -loglevel error -i " + Quoted(TestMedia(L"long.mp4")) + L" -i " +
             Quoted(work + L"s.srt") + L" -map 0 -map 1 -t 6 -c copy -c:s mov_text " + Quoted(clip));
  if (GetFileAttributesW(clip.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::printf("could not make the clip\n");
    return 1;
  }
  const std::wstring direct = MakeFolder(L"bench_video_page_direct", clip);
  const std::wstring page = MakeFolder(L"bench_video_page", clip);

  // Full refresh: what the page needs, started directly ...
  LARGE_INTEGER start = Now();
  RunProbes(direct, work, 0);  // the body top's stream count and the first item's probes
  RunExtractions(direct, 0);
  for (int i = 0; i < kClips; ++i) {
    if (i > 0) RunProbes(direct, work, i);
    RunDirect(Quoted(FfmpegExe()) + L" -y -i \"" + direct + Name(i) + L"\" -an -vn -sn -dn null NUL",
              work + L"first.txt");
    if (i > 0) RunExtractions(direct, i);
  }
  const double directFull = Seconds(start, Now());
  // ... and through tavix.exe.
  const double tavixFull = Refresh(page);

  // Second refresh: probes only.
  start = Now();
  RunDirect(Quoted(FfmpegExe()) + L" -y -i \"" + page + Name(0) + L"\" -an -vn -sn -dn null NUL", work + L"first.txt");
  for (int i = 0; i < kClips; ++i) RunProbes(page, work, i);
  const double directProbes = Seconds(start, Now());
  const double tavixSecond = Refresh(page);

  std::printf("video page refresh, %d clips of 6 s with a subtitle stream:\n", kClips);
  std::printf("  full refresh: tavix.exe %.2f s, the same FFmpeg runs started directly %.2f s, ratio %.3f\n",
              tavixFull, directFull, tavixFull / directFull);
  std::printf("  second refresh: tavix.exe %.2f s, its probes started directly %.2f s, ratio %.3f\n",
              tavixSecond, directProbes, tavixSecond / directProbes);
  return 0;
}
