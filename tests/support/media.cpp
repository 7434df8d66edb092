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
// subtitles: where a recipe may write the SRT file it reads, a name of this
// run's own.
std::wstring RecipeFor(const std::wstring& name, const std::wstring& subtitles) {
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
  if (name == L"deu_fra.mp4")
    // MP4 keeps the ISO 639-2/T codes as given (Matroska would write ger/fre).
    return L"-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1 -map 0:a -map 0:a "
           L"-c:a aac -b:a 64k -metadata:s:a:0 language=deu -metadata:s:a:1 language=fra ";
  if (name == L"two_srt.mkv") {
    WriteFileBytes(subtitles, kSubtitles);
    return av + L"-i \"" + subtitles + L"\" -i \"" + subtitles +
           L"\" -map 0:v -map 1:a -map 2:s -map 3:s " + x264 +
           L"-c:a aac -b:a 96k -c:s srt -metadata:s:s:0 language=ger "
           L"-metadata:s:s:1 language=eng ";
  }
  if (name == L"clip2s.mp4")
    return L"-f lavfi -i testsrc=size=320x240:rate=25:duration=2 "
           L"-f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 " + x264 +
           L"-c:a aac -b:a 96k ";
  if (name == L"clip6s.mp4")
    return L"-f lavfi -i testsrc=size=160x120:rate=10:duration=6 "
           L"-f lavfi -i sine=frequency=440:sample_rate=22050:duration=6 " + x264 +
           L"-c:a aac -b:a 48k ";
  if (name == L"eight.mp4")
    // The index at the front, so a copy cut short still opens and tells 8 s.
    return L"-f lavfi -i testsrc=size=320x240:rate=25:duration=8 "
           L"-f lavfi -i sine=frequency=440:sample_rate=44100:duration=8 " + x264 +
           L"-c:a aac -b:a 96k -movflags +faststart ";
  if (name == L"long.mp4")
    return L"-f lavfi -i testsrc=size=160x120:rate=10:duration=20 "
           L"-f lavfi -i sine=frequency=440:sample_rate=22050:duration=20 " + x264 +
           L"-c:a aac -b:a 48k ";
  if (name == L"with_srt.mkv") {
    WriteFileBytes(subtitles, kSubtitles);
    return av + L"-i \"" + subtitles + L"\" -map 0:v -map 1:a -map 2:s " + x264 +
           L"-c:a aac -b:a 96k -c:s srt ";
  }
  if (name == L"ten_audio.mkv") {
    // One audio stream per codec family of the stream probe, tagged with
    // the languages it knows; the last two lie beyond its eight entries.
    const wchar_t* const codecs[] = {L"mp2", L"libmp3lame", L"libvorbis", L"libopus", L"flac",
                                     L"ac3", L"aac", L"aac", L"aac", L"aac"};
    const wchar_t* const languages[] = {L"gsw", L"fre", L"ita", L"spa", L"por",
                                        L"pol", L"ukr", L"rus", L"eng", L"und"};
    std::wstring args = L"-f lavfi -i sine=frequency=440:sample_rate=48000:duration=1 ";
    for (int i = 0; i < 10; ++i) args += L"-map 0:a ";
    for (int i = 0; i < 10; ++i) {
      const std::wstring k = std::to_wstring(i);
      args += L"-c:a:" + k + L" " + codecs[i] + L" -metadata:s:a:" + k + L" language=" +
              languages[i] + L" ";
    }
    return args;
  }
  if (name == L"level20.m4a" || name == L"level20.mp3")
    // Peaks at 0.1 of full scale, -20.0 dB; ALAC keeps the level exactly.
    return std::wstring(L"-f lavfi -i aevalsrc=0.1*sin(2*PI*440*t):s=44100:d=3 ") +
           (name == L"level20.m4a" ? L"-c:a alac " : L"-c:a libmp3lame -b:a 128k ");
  // Loudness sources, 5 s, lossless: a quiet tone, a tone at full scale and
  // one driven three times over full scale and clipped to 16 bits.
  if (name == L"r128_quiet.m4a")
    return L"-f lavfi -i aevalsrc=0.01*sin(2*PI*440*t):s=44100:d=5 -c:a alac ";
  if (name == L"r128_loud.m4a")
    return L"-f lavfi -i aevalsrc=sin(2*PI*440*t):s=44100:d=5 -c:a alac ";
  if (name == L"r128_clipped.m4a")
    return L"-f lavfi -i aevalsrc=3*sin(2*PI*440*t):s=44100:d=5 -af aformat=s16 -c:a alac ";
  // Quiet with a loud burst: raised to the target, the burst would pass the
  // peak limit, so loudnorm has to limit it (its dynamic mode, which needs a
  // few seconds to settle: 12 s).
  if (name == L"r128_burst.m4a")
    return L"-f lavfi -i aevalsrc=0.03*sin(2*PI*440*t)+0.9*between(t\\,5\\,5.01)*sin(2*PI*440*t)"
           L":s=44100:d=12 -c:a alac ";
  // Six channels, louder at the back: what counts is the stereo downmix.
  if (name == L"r128_surround.m4a")
    return L"-f lavfi -i aevalsrc=0.1*sin(2*PI*440*t)|0.1*sin(2*PI*550*t)|0.1*sin(2*PI*660*t)|"
           L"0.05*sin(2*PI*60*t)|0.3*sin(2*PI*330*t)|0.3*sin(2*PI*770*t):c=5.1:s=48000:d=5 "
           L"-c:a alac ";
  // Louder before and after the part from 2 s to 5 s that a cut keeps.
  if (name == L"r128_cut.m4a")
    return L"-f lavfi -i aevalsrc=if(between(t\\,2\\,5)\\,0.01\\,0.5)*sin(2*PI*440*t):s=44100:d=8 "
           L"-c:a alac ";
  // A quiet steady tone: loudnorm measures a range of 0.00 and, given that,
  // would leave its linear mode.
  if (name == L"r128_steady.m4a")
    return L"-f lavfi -i aevalsrc=0.003*sin(2*PI*440*t):s=44100:d=12 -c:a alac ";
  if (name == L"r128_3s.m4a")
    return L"-f lavfi -i aevalsrc=0.05*sin(2*PI*440*t):s=44100:d=3 -c:a alac ";
  // Rates above what AAC (96 kHz) and MP3 (48 kHz) take.
  if (name == L"r128_192k.mkv" || name == L"r128_96k.mkv")
    return std::wstring(L"-f lavfi -i aevalsrc=0.05*sin(2*PI*440*t):s=") +
           (name == L"r128_192k.mkv" ? L"192000" : L"96000") + L":d=5 -c:a flac ";
  if (name == L"r128_short.m4a")
    return L"-f lavfi -i aevalsrc=0.1*sin(2*PI*440*t):s=44100:d=0.2 -c:a alac ";
  // Dense noise: at -5 LUFS its peaks would pass -1 dBTP many times over, so
  // loudnorm's limiter keeps it well below that target.
  if (name == L"r128_noise.m4a") return L"-f lavfi -i anoisesrc=a=0.2:c=pink:d=8:r=44100 -c:a alac ";
  // Low frame rates, without sound (FFmpeg 4.1 fails a 1 fps video with
  // sound: its muxing queue fills with audio packets).
  if (name == L"fps1_20s.mp4" || name == L"fps2_30s.mp4")
    return std::wstring(L"-f lavfi -i testsrc=size=160x120:rate=") + (name == L"fps1_20s.mp4" ? L"1:duration=20 " : L"2:duration=30 ") +
           x264;
  // 8 s at 25 fps with sound, one key frame at the start only.
  if (name == L"one_key.mp4")
    return L"-f lavfi -i testsrc=size=160x120:rate=25:duration=8 "
           L"-f lavfi -i sine=frequency=440:sample_rate=44100:duration=8 " + x264 +
           L"-g 1000 -sc_threshold 0 -c:a aac -b:a 64k ";
  if (name == L"half_second.mp4")
    return L"-f lavfi -i testsrc=size=160x120:rate=25:duration=0.5 "
           L"-f lavfi -i sine=frequency=440:sample_rate=44100:duration=0.5 " + x264 + L"-c:a aac -b:a 64k ";
  // A steady tone with noise at about -48 LUFS.
  if (name == L"r128_tone_noise.m4a")
    return L"-f lavfi -i aevalsrc=0.005*sin(2*PI*440*t)+0.001*(2*random(0)-1):s=44100:d=12 -c:a alac ";
  // A tone at about -78 LUFS, under ebur128's gate of -70.
  if (name == L"r128_gate.m4a") return L"-f lavfi -i aevalsrc=0.0002*sin(2*PI*440*t):s=44100:d=5 -c:a alac ";
  // A clip loud until 2.5 s and quiet after: its cut from 2 s starts loud.
  if (name == L"r128_loudstart.mp4")
    return L"-f lavfi -i testsrc=size=160x120:rate=25:duration=8 "
           L"-f lavfi -i aevalsrc=if(lt(t\\,2.5)\\,0.5\\,0.01)*sin(2*PI*440*t):s=44100:d=8 " + x264 +
           L"-c:a aac -b:a 96k ";
  // A film with two audio streams 34 dB apart.
  if (name == L"r128_two_levels.mkv")
    return L"-f lavfi -i testsrc=size=160x120:rate=25:duration=6 "
           L"-f lavfi -i aevalsrc=0.5*sin(2*PI*440*t):s=48000:d=6 "
           L"-f lavfi -i aevalsrc=0.01*sin(2*PI*550*t):s=44100:d=6 -map 0:v -map 1:a -map 2:a " + x264 +
           L"-c:a aac -b:a 96k ";
  if (name == L"no_audio.mp4")
    return L"-f lavfi -i testsrc=size=160x120:rate=10:duration=2 -c:v libx264 -preset ultrafast "
           L"-pix_fmt yuv420p ";
  if (name == L"duration_tag.mkv")
    // A Matroska stream tag DURATION in English, shown as "DURATION-eng",
    // that claims 25 minutes for a 1-second tone.
    return L"-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1 -c:a aac -b:a 64k "
           L"-metadata:s:a:0 language=eng -metadata:s:a:0 DURATION-eng=00:25:00.000000000 ";
  if (name == L"tone61.mp3" || name == L"tone3599.mp3" || name == L"tone3600.mp3") {
    // Long silent tracks, cheap at 8 kHz mono and 8 kbit/s.
    const std::wstring seconds = name.substr(4, name.size() - 8);
    return L"-f lavfi -i anullsrc=r=8000:cl=mono -t " + seconds + L" -c:a libmp3lame -b:a 8k ";
  }
  if (name == L"short.m4a")
    return L"-f lavfi -i sine=frequency=440:sample_rate=44100:duration=0.4 -c:a aac -b:a 64k ";
  if (name == L"cover.mp3")
    // A tone with an embedded front cover (a red 64x64 picture).
    return std::wstring(kTone) + L"-f lavfi -i color=red:size=64x64:duration=1 -map 0:a -map 1:v "
           L"-frames:v 1 -c:a libmp3lame -b:a 64k -c:v mjpeg -disposition:v attached_pic ";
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
  // Written under a private name first (and its subtitles read from one):
  // test programs may run side by side, in prefixes of their own whose
  // process ids repeat.
  const std::wstring part = folder + L"part-" + TestRunName() + L"-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-" + name;
  const std::wstring subtitles = part + L".srt";
  const std::wstring recipe = RecipeFor(name, subtitles);
  if (recipe.empty()) return {};
  const std::wstring extension = name.substr(name.rfind(L'.'));
  const std::wstring temp = part + extension;  // keeps the container recognisable
  ProgramResult made = RunFfmpegTool(L"-y -hide_banner -loglevel error " +
                                  recipe + Quoted(temp));
  DeleteFileW(subtitles.c_str());
  if (!made.started || made.exitCode != 0) {
    DeleteFileW(temp.c_str());
    return {};
  }
  if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) DeleteFileW(temp.c_str());
  return PathExists(path) ? path : std::wstring();
}
