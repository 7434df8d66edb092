// Small media files made by the real FFmpeg.exe the first time a test asks
// for them; later runs reuse them from build\testmedia\.
//
//   clip.mp4 clip.mkv clip.webm clip.ts clip.avi   3 s, 320x240 test picture and tone
//   tone.mp3 tone.m4a                             3 s tone
//   three_audio.mkv three_audio.mp4               picture + audio streams tagged ger, eng, none
//   with_srt.mkv                                  picture + tone + an SRT subtitle stream
//   quiet.m4a loud.m4a                            3 s tone at -30 dB and at full scale
#pragma once
#include <string>

std::wstring MediaFolder();
// Full path of the named clip; an empty text when FFmpeg could not make it.
std::wstring TestMedia(const std::wstring& name);
