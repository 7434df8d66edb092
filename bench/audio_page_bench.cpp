// What a full refresh of an audio page costs on top of the FFmpeg runs it
// needs: tavix.exe FOLDER on 200 short audios (160 .m4a, 40 .mp3 without a
// cover), against the same FFmpeg runs started directly (one length probe
// per file, one cover extraction per .mp3), each in a hidden console of its
// own as tavix starts them. One run of each; prints the times and the ratio.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "core/text.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

constexpr int kM4a = 160;
constexpr int kMp3 = 40;

// As tavix starts FFmpeg: a hidden new console.
int Run(const std::wstring& line, const std::wstring& errorFile = L"") {
  return RunAndWait(line, CREATE_NEW_CONSOLE, SW_HIDE, errorFile);
}

std::wstring Numbered(const wchar_t* prefix, int k, const wchar_t* extension) {
  wchar_t name[64];
  swprintf(name, 64, L"%ls%03d%ls", prefix, k, extension);
  return name;
}

}  // namespace

int main() {
  const std::wstring m4a = TestMedia(L"tone.m4a"), mp3 = TestMedia(L"tone.mp3");
  if (m4a.empty() || mp3.empty()) {
    std::printf("FFmpeg.exe could not make the tones\n");
    return 1;
  }
  const std::wstring folder = FreshFolder(L"bench_audio_page");
  std::vector<std::wstring> names;
  for (int k = 0; k < kM4a; ++k) names.push_back(Numbered(L"a", k, L".m4a"));
  for (int k = 0; k < kMp3; ++k) names.push_back(Numbered(L"b", k, L".mp3"));
  for (const std::wstring& name : names)
    CopyFileW((EndsWithNoCase(name, L".mp3") ? mp3 : m4a).c_str(), (folder + name).c_str(), FALSE);
  SetCurrentDirectoryW(BinFolder().c_str());
  const std::wstring report = folder + L"..\\bench_audio_duration.txt";

  // The runs the page needs, started directly, in list order.
  LARGE_INTEGER begin = Now();
  int failed = 0;
  for (const std::wstring& name : names) {
    const std::wstring path = folder + name;
    if (EndsWithNoCase(name, L".mp3"))
      Run(L"ffmpeg.exe -y -i \"" + path + L"\" -an \"" + folder + name.substr(0, name.size() - 4) + L".jpg\"");
    if (Run(L"FFmpeg.exe -y -i \"" + path + L"\" -an -vn -sn -dn null NUL", report) != 1) ++failed;
  }
  const double direct = Seconds(begin, Now());

  // The whole refresh.
  const LARGE_INTEGER start = Now();
  const int refreshed = Run(Quoted(TavixExe()) + L" " + Quoted(folder.substr(0, folder.size() - 1)));
  const double refresh = Seconds(start, Now());
  const std::string written = ReadFileBytes(folder + L"_audio.html");
  const bool complete = written.find("id=\"199\"") != std::string::npos && written.find("</html>") != std::string::npos;

  // What a refresh costs whatever the folder holds: start, window, close.
  const std::wstring single = FreshFolder(L"bench_audio_page_one");
  CopyFileW(m4a.c_str(), (single + L"a.m4a").c_str(), FALSE);
  const LARGE_INTEGER once = Now();
  Run(Quoted(TavixExe()) + L" " + Quoted(single.substr(0, single.size() - 1)));
  const double fixed = Seconds(once, Now());

  std::printf("files: %d (%d .m4a, %d .mp3 without cover), FFmpeg runs: %d\n", kM4a + kMp3, kM4a, kMp3,
              kM4a + 2 * kMp3);
  std::printf("direct FFmpeg runs: %.2f s (%d probes did not end as expected)\n", direct, failed);
  std::printf("tavix.exe FOLDER:   %.2f s (exit code %d, page %s)\n", refresh, refreshed,
              complete ? "complete" : "INCOMPLETE");
  std::printf("tavix.exe on a folder of one file: %.2f s (start, window, one probe, close)\n", fixed);
  std::printf("ratio refresh / direct: %.3f (goal <= 1.05)\n", refresh / direct);
  return refreshed == 0 && complete ? 0 : 1;
}
