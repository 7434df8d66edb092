/*
 * Decides which files count as audio tracks, gets missing cover pictures out of MP3 files, and
 * lists the FFmpeg runs a page will need. AudioItemRunsAhead and ExtractMissingCover build the
 * cover command through the same helper, so a run prepared early can be recognised when its item
 * is reached.
 */
#include "pages/audio/audio_track_files.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/text.h"
#include "jobs/media_probes.h"
#include "pages/audio/audio_track_list.h"

bool IsAudioTrackName(const std::wstring& name) {
  for (const wchar_t* extension : {L".mp3", L".m4a", L".opus", L".ogg"})
    if (EndsWithNoCase(name, extension)) return true;
  return false;
}

namespace {

constexpr const wchar_t* kCoverTitle = L"FFmpeg: Cover Extraction";

// The command must come out identical for the same file each time. "-y" overwrites without asking,
// and "-an" leaves the sound out so that only the picture is written.
ReportedRun CoverRun(const std::wstring& folder, const std::wstring& name) {
  const std::wstring cover = folder + ChangeExtension(name, L"jpg");
  return ExtractionRun(L"ffmpeg.exe -y -i \"" + folder + name + L"\" -an \"" + cover + L"\"",
                       kCoverTitle);
}

// Only MP3 files qualify, and a JPG or WebP of the same base name counts as a cover.
bool CoverMissing(const std::wstring& folder, const std::wstring& name) {
  return EndsWithNoCase(name, L".mp3") && !PathExists(folder + ChangeExtension(name, L"jpg")) &&
         !PathExists(folder + ChangeExtension(name, L"webp"));
}

}  // namespace

void ExtractMissingCover(HWND window, const std::wstring& folder, const std::wstring& name) {
  if (!EndsWithNoCase(name, L".mp3")) return;
  const ReportedRun run = CoverRun(folder, name);
  // Made ahead, the run has been tried while the cover was missing.
  if (!RunAheadWaiting(run) && !CoverMissing(folder, name)) return;
  const std::wstring cover = folder + ChangeExtension(name, L"jpg");
  const bool ran = RunExtraction(window, run.command, kCoverTitle, "Video: ");
  WIN32_FILE_ATTRIBUTE_DATA data;
  // An empty file would make CoverMissing report a cover on the next run, so it is deleted.
  if (GetFileAttributesExW(cover.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
      data.nFileSizeLow == 0)
    DeleteFileW(cover.c_str());
  if (!ran) ReportMissingItemData(kCoverTitle, name);
}

// An MP3 with sound but no cover gives two runs, one with a cover gives one, and an empty M4A
// gives none.
std::vector<RunAhead> AudioItemRunsAhead(const std::wstring& folder,
                                         const std::vector<std::wstring>& names) {
  std::vector<RunAhead> runs;
  for (size_t item = 0; item < names.size(); ++item) {
    if (CoverMissing(folder, names[item])) runs.push_back({CoverRun(folder, names[item]), item});
    const std::wstring path = folder + names[item];
    if (!IsDummyAudio(path)) runs.push_back({DurationProbeRun(path), item});
  }
  return runs;
}
