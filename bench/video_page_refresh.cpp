// What a page refresh costs on top of FFmpeg: tavix.exe FOLDER on 100 short
// clips with subtitles, against the FFmpeg runs the page needs (two probes
// per video and one more for the first, the WebVTT and poster extractions)
// started directly, one after the other, in new hidden consoles like the
// program's. Then the second refresh (posters and subtitles exist) against
// its probes alone. tavix runs twice each time: with FilesAtOnce 1 (one run
// after the other) and by default (one run per logical processor at once);
// the peak working sets of the two are compared too.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/process_memory.h"
#include "core/files_at_once.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

constexpr int kClips = 100;

// As tavix starts FFmpeg: a hidden new console.
void RunDirect(const std::wstring& line, const std::wstring& errorFile) {
  RunAndWait(line, CREATE_NEW_CONSOLE, SW_HIDE, errorFile);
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

struct TavixRun {
  double seconds = 0;
  SIZE_T peakWorkingSet = 0;
};

// tavix.exe FOLDER with FilesAtOnce = filesAtOnce; its peak working set is
// read while it runs (the figure only grows) and once more at its end.
TavixRun Refresh(const std::wstring& folder, DWORD filesAtOnce) {
  WriteFilesAtOnce(filesAtOnce);
  std::wstring argument = folder;
  argument.pop_back();
  std::wstring line = Quoted(TavixExe()) + L" " + Quoted(argument);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  TavixRun run;
  const LARGE_INTEGER start = Now();
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::printf("tavix.exe FOLDER could not be started (%lu)\n", GetLastError());
    return run;
  }
  auto readPeak = [&] {
    const SIZE_T peak = PeakWorkingSetOf(process.hProcess);
    if (peak > run.peakWorkingSet) run.peakWorkingSet = peak;
  };
  while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) readPeak();
  run.seconds = Seconds(start, Now());
  readPeak();
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  if (exitCode != 0) std::printf("tavix.exe FOLDER ended with %lu\n", exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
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
  const std::wstring oneByOne = MakeFolder(L"bench_video_page", clip);
  const std::wstring atOnce = MakeFolder(L"bench_video_page_at_once", clip);
  const DWORD userSetting = ReadFilesAtOnce();

  // Full refresh: what the page needs, started directly ...
  LARGE_INTEGER start = Now();
  // The first video's subtitles and poster, the body top's stream count,
  // then two probes a video and the extractions still missing.
  RunExtractions(direct, 0);
  RunDirect(Quoted(FfmpegExe()) + L" -y -i \"" + direct + Name(0) + L"\" -an -vn -sn -dn null NUL",
            work + L"first.txt");
  for (int i = 0; i < kClips; ++i) {
    RunProbes(direct, work, i);
    if (i > 0) RunExtractions(direct, i);
  }
  const double directFull = Seconds(start, Now());
  // ... and through tavix.exe.
  const TavixRun fullOneByOne = Refresh(oneByOne, 1);
  const TavixRun fullAtOnce = Refresh(atOnce, 0);

  // Second refresh: probes only.
  start = Now();
  RunDirect(Quoted(FfmpegExe()) + L" -y -i \"" + oneByOne + Name(0) + L"\" -an -vn -sn -dn null NUL", work + L"first.txt");
  for (int i = 0; i < kClips; ++i) RunProbes(oneByOne, work, i);
  const double directProbes = Seconds(start, Now());
  const TavixRun secondOneByOne = Refresh(oneByOne, 1);
  const TavixRun secondAtOnce = Refresh(atOnce, 0);
  WriteFilesAtOnce(userSetting);

  SYSTEM_INFO system;
  GetSystemInfo(&system);
  std::printf("video page refresh, %d clips of 6 s with a subtitle stream, %lu logical processors:\n", kClips,
              system.dwNumberOfProcessors);
  std::printf("  full refresh: FFmpeg runs started directly one after the other %.2f s;\n"
              "    tavix.exe one after the other %.2f s, ratio %.3f; several at once %.2f s, ratio %.3f\n",
              directFull, fullOneByOne.seconds, fullOneByOne.seconds / directFull, fullAtOnce.seconds,
              fullAtOnce.seconds / directFull);
  std::printf("  second refresh: its probes started directly %.2f s;\n"
              "    tavix.exe one after the other %.2f s, ratio %.3f; several at once %.2f s, ratio %.3f\n",
              directProbes, secondOneByOne.seconds, secondOneByOne.seconds / directProbes, secondAtOnce.seconds,
              secondAtOnce.seconds / directProbes);
  std::printf("  peak working set of tavix.exe, several at once / one after the other: full %.3f (%zu / %zu KiB), "
              "second %.3f (%zu / %zu KiB)\n",
              static_cast<double>(fullAtOnce.peakWorkingSet) / static_cast<double>(fullOneByOne.peakWorkingSet),
              fullAtOnce.peakWorkingSet / 1024, fullOneByOne.peakWorkingSet / 1024,
              static_cast<double>(secondAtOnce.peakWorkingSet) / static_cast<double>(secondOneByOne.peakWorkingSet),
              secondAtOnce.peakWorkingSet / 1024, secondOneByOne.peakWorkingSet / 1024);
  return 0;
}
