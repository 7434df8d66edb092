/*
 * Tells by the ending whether a file can be a track of the audio page, and has FFmpeg save an .mp3
 * file's picture as a .jpg beside it when no .jpg or .webp of that name is there.
 */
#include "pages/audio/audio_track_files.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/media_probes.h"

bool IsAudioTrackName(const std::wstring& name) {
  for (const wchar_t* extension : {L".mp3", L".m4a", L".opus", L".ogg"})
    if (EndsWithNoCase(name, extension)) return true;
  return false;
}

void ExtractMissingCover(HWND window, const std::wstring& name) {
  if (!EndsWithNoCase(name, L".mp3")) return;
  const std::wstring cover = sourceFolder + ChangeExtension(name, L"jpg");
  if (PathExists(cover) || PathExists(sourceFolder + ChangeExtension(name, L"webp"))) return;
  const bool ran =
      RunExtraction(window, L"ffmpeg.exe -y -i \"" + sourceFolder + name + L"\" -an \"" + cover + L"\"",
                    L"FFmpeg: Cover Extraction", "Video: ");
  // An empty .jpg is deleted, since the next run would find it and take the cover as present.
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExW(cover.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
      data.nFileSizeLow == 0)
    DeleteFileW(cover.c_str());
  if (!ran) ReportMissingItemData(L"FFmpeg: Cover Extraction", name);
}
