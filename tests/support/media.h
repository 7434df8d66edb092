// Small media files made by the real FFmpeg.exe the first time a test asks
// for them; later runs reuse them from build\testmedia\.
//
//   clip.mp4 clip.mkv clip.webm clip.ts clip.avi   3 s, 320x240 test picture and tone
//   tone.mp3 tone.m4a                             3 s tone
//   three_audio.mkv three_audio.mp4               picture + audio streams tagged ger, eng, none
//   deu_fra.mp4                                   1 s, two tone streams tagged deu and fra
//   with_srt.mkv                                  picture + tone + an SRT subtitle stream
//   two_srt.mkv                                   picture + tone + SRT streams tagged ger, eng
//   clip2s.mp4                                    2 s, like clip.mp4
//   clip6s.mp4                                    6 s, 160x120 at 10 fps, and tone
//   eight.mp4                                     8 s, like clip.mp4, its index at the front
//   long.mp4                                      20 s, 160x120 at 10 fps, and tone
//   quiet.m4a loud.m4a                            3 s tone at -30 dB and at full scale
//   ten_audio.mkv                                 1 s, ten audio streams: mp2 mp3 vorbis opus
//                                                 flac ac3 aac..., tagged gsw fre ita spa por
//                                                 pol ukr rus eng und
//   level20.m4a level20.mp3                       3 s tone peaking at -20 dB (ALAC, MP3)
//   tone61.mp3 tone3599.mp3 tone3600.mp3          silent tracks of 61 s, 59:59 and one hour
//   short.m4a                                     0.4 s tone
//   cover.mp3                                     3 s tone with an embedded front cover
//   r128_quiet.m4a r128_loud.m4a r128_clipped.m4a  5 s lossless tone at -40 dB, at full scale,
//                                                 and three times over full scale, clipped
//   r128_burst.m4a                                12 s tone at -30 dB, a 10 ms burst at -1 dB
//   r128_surround.m4a                             5 s of 5.1 tones, loudest at the back
//   r128_cut.m4a                                  8 s tone, quiet from 2 s to 5 s, loud around it
//   r128_steady.m4a r128_3s.m4a                   12 s tone at -50 dB, 3 s tone at -26 dB
//   r128_192k.mkv r128_96k.mkv                    5 s FLAC tone at 192 and 96 kHz
//   r128_short.m4a                                0.2 s tone
//   r128_noise.m4a                                8 s pink noise
//   r128_tone_noise.m4a                           12 s steady tone with noise at about -48 LUFS
//   r128_gate.m4a                                 5 s tone at about -78 LUFS, under the gate
//   r128_loudstart.mp4                            8 s picture and tone, loud until 2.5 s, quiet after
//   r128_two_levels.mkv                           6 s picture, two tone streams 34 dB apart
//   fps1_20s.mp4 fps2_30s.mp4                     20 s at 1 fps, 30 s at 2 fps, without sound
//   one_key.mp4                                   8 s picture (one key frame, at 0) and tone
//   half_second.mp4                               0.5 s picture and tone
//   no_audio.mp4                                  2 s picture without sound
//   duration_tag.mkv                              1 s tone whose DURATION-eng tag says 00:25:00
#pragma once
#include <string>

std::wstring MediaFolder();
// Full path of the named clip; an empty text when FFmpeg could not make it.
std::wstring TestMedia(const std::wstring& name);
