#include "support/media.h"

#include <windows.h>

#include <map>

#include "core/files.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

const char* const kSubtitles =
    "1\r\n00:00:00,500 --> 00:00:01,500\r\nHello there\r\n\r\n"
    "2\r\n00:00:01,800 --> 00:00:02,800\r\nSecond line\r\n\r\n";

const wchar_t* const kPicture = L"-f lavfi -i testsrc=size=320x240:rate=25:duration=3 ";
const wchar_t* const kTone = L"-f lavfi -i sine=frequency=440:sample_rate=44100:duration=3 ";

// Arguments between "FFmpeg.exe -y -hide_banner" and the output path.
std::wstring RecipeFor(const std::wstring& name, const std::wstring& folder) {
  const std::wstring av = std::wstring(kPicture) + kTone;
  const std::wstring x264 = L"-c:v libx264 -preset ultrafast -pix_fmt yuv420p ";
  if (name == L"clip.mp4") return av + x264 + L"-c:a aac -b:a 96k ";
  if (name == L"clip.mkv") return av + x264 + L"-c:a aac -b:a 96k ";
  if (name == L"clip.webm")
    return av + L"-c:v libvpx -deadline realtime -b:v 300k -c:a libopus -b:a 64k ";
  if (name == L"clip.ts") return av + x264 + L"-c:a aac -b:a 96k -f mpegts ";
  if (name == L"clip.avi") return av + L"-c:v mpeg4 -q:v 5 -c:a libmp3lame -b:a 96k ";
  if (name == L"tone.mp3") return std::wstring(kTone) + L"-c:a libmp3lame -b:a 96k ";
  if (name == L"tone.m4a") return std::wstring(kTone) + L"-c:a aac -b:a 96k ";
  if (name == L"quiet.m4a") return std::wstring(kTone) + L"-af volume=-30dB -c:a aac -b:a 96k ";
  if (name == L"loud.m4a")
    return L"-f lavfi -i sine=frequency=440:sample_rate=44100:duration=3,volume=8 "
           L"-c:a aac -b:a 96k ";
  if (name == L"three_audio.mkv" || name == L"three_audio.mp4")
    return std::wstring(kPicture) + kTone + kTone + kTone +
           L"-map 0:v -map 1:a -map 2:a -map 3:a " + x264 +
           L"-c:a aac -b:a 64k -metadata:s:a:0 language=ger -metadata:s:a:1 language=eng "
           L"-metadata:s:a:2 language=und ";
  if (name == L"with_srt.mkv") {
    const std::wstring srt = folder + L"with_srt.srt";
    WriteFileBytes(srt, kSubtitles);
    return av + L"-i \"" + srt + L"\" -map 0:v -map 1:a -map 2:s " + x264 +
           L"-c:a aac -b:a 96k -c:s srt ";
  }
  return {};
}

}  // namespace

std::wstring MediaFolder() {
  const std::wstring folder = BuildFolder() + L"testmedia\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::wstring TestMedia(const std::wstring& name) {
  const std::wstring folder = MediaFolder();
  const std::wstring path = folder + name;
  if (PathExists(path)) return path;
  const std::wstring recipe = RecipeFor(name, folder);
  if (recipe.empty()) return {};
  // Written under a private name first: test programs may run side by side.
  const std::wstring part = folder + L"part-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            name;
  const std::wstring extension = name.substr(name.rfind(L'.'));
  const std::wstring temp = part + extension;  // keeps the container recognisable
  ProgramResult made = RunProgram(Quoted(FfmpegExe()) + L" -y -hide_banner -loglevel error " +
                                  recipe + Quoted(temp));
  if (!made.started || made.exitCode != 0) {
    DeleteFileW(temp.c_str());
    return {};
  }
  if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) DeleteFileW(temp.c_str());
  return PathExists(path) ? path : std::wstring();
}
