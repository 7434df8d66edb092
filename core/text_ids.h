// The ids of every text the UI shows or writes, one per meaning. Each
// language has one table of them (core/texts_en.cpp, core/texts_de.cpp);
// UiText (core/ui_text.h) looks an id up in the language of the UI.
#pragma once
#include <cstddef>

// Wide (UTF-16) texts: windows, boxes, messages, the batch script.
enum class TextId {
  // core/
  FfmpegMissingLookedIn,
  FfmpegMissingPutIt,
  LastSystemError,
  Failed,
  OutputPrefix,
  DecimalPoint,  // one character: "2.9" in English, "2,9" in German
  // jobs/
  ScriptFilesDone,
  ScriptStoppedAt,
  SubtitlePathUnusable,
  HardcodedSubtitlesCaption,
  KeptFilesNote,
  LoudnessCaption,
  VolumeCorrection,
  ConsoleWorkingTitle,
  EditCommandCancel,
  EditCommandCopy,
  EditCommandCaption,
  AudioLanguageArguments,
  DurationNoteOutput,
  DurationNoteLasts,
  DurationNoteAskedFor,
  LoudnessNoteOf,
  LoudnessNoteTarget,
  LoudnessNoAudio,
  LoudnessTooShort,
  LoudnessUnknowable,
  // capture/
  FfmpegCommandLineCaption,
  NoAudioRecording,
  // mainwindow/
  FfmpegReady,
  SelectedFilesInFolder,
  ProcessAborted,
  FfmpegReports,
  NoFilesSelected,
  PageErrorCaption,
  PageCreateQuestion,
  PageWrongFiles,
  OkRecord,
  OkEncode,
  PickSourceFolder,
  PickTargetFolder,
  HelpIntro,
  HelpInstructions,
  CutExtraTooLongHas,
  CutExtraTooLongLimit,
  CutExtraTooLongNothingRun,
  CutExtraCaption,
  FfmpegMkvmergeReports,
  AbortedWrongArgument,
  SaveScriptCaption,
  ShutdownQuestion,
  ShutdownComment,
  ExtraFormatConversion,
  ExtraLowFramerate,
  ExtraLowQuality,
  ExtraLowQualityFramerate,
  ExtraCompressAudio,
  ExtraVoiceQuality,
  ExtraPhoneQuality,
  ExtraRemoveSubtitles,
  ExtraExtractSubtitles,
  ExtraAddSubtitles,
  ExtraHardcodedSubtitles,
  ExtraBoxedTitle,
  ExtraShadowedTitle,
  ExtraCredits,
  ExtraChapters,
  ExtraRemoveRotation,
  ExtraRotation90,
  ExtraRotation180,
  ExtraRotation270,
  ExtraAudioLanguage,
  ExtraExtractAll,
  TaskGroup,
  VideoCopy,
  Auto16To9,
  PresetLabel,
  AudioCopy,
  AudioOnlyLabel,
  SizeLabel,
  FirstFile,
  AllFiles,
  SourceFolderButton,
  CutExtraCheck,
  TargetFolderButton,
  // pages/
  TitleDialogLabel,
  TitleDialogHint,
  Cancel,
  TitleDialogCaption,
  // scripts/
  WebmScriptsFailed,
  WebmScriptsCreated,
  // setup/
  InstallQuestion,
  InstallFailed,
  SetupCaption,
  InstalledIn,
  InstalledWithoutFfmpeg,
  UninstallQuestion,
  UninstallCaption,
  UninstallFailed,
  UninstallStillRunning,
  UninstallNothingInstalled,
  // added with the output check and the batch
  OutputHolds,
  OutputLacksHead,
  OutputLacksOfIts,
  CopyCutKeyFrame,
  CopyCutHoldsNone,
  CutAfterEndStarts,
  CutAfterEndSource,
  LoudnessOfStream,
  LoudnessNotMeasurable,
  LoudnessRangeAndPeak,
  OutputUnreadable,
  LoudnessGateStream,
  LoudnessUnderGate,
  LoudnessBadTarget,
  LoudnessCutPastEnd,
  OutputLacksOne,
  OutputLacksMany,
  NoVideo,
  NoAudio,
  NoSubtitles,
  VideoStreams,
  AudioStreams,
  SubtitleStreams,
  // the progress of a running file
  ProgressDone,
  ProgressDoneTimeLeft,
  ProgressFilesAtOnce,
  kCount
};

// 8-bit texts, in the encoding of what they go into: the system menu and the
// window title (ANSI code page), the helper scripts (Windows-1252), the
// media pages (UTF-8).
enum class AnsiTextId {
  // mainwindow/
  TitleWorking,
  TitleIdle,
  MenuHighQuality,
  MenuExtractSubtitles,
  MenuSaveScript,
  MenuShutdown,
  MenuFilesAtOnce,
  // pages/
  AudioPageCdMode,
  AudioPagePreviousTrack,
  AudioPageNextTrack,
  AudioPageShowCover,
  AudioPageInfoPdf,
  AudioPageDownloadHint,
  AudioPageKeyboardHelp,
  AudioPageHelp,
  PageNoSleep,
  AudioPageZipDownload,
  AudioPageCreatedWith,
  VideoPageDuration,
  VideoPageKeyboardShortcuts,
  VideoPageLocalSubtitles,
  VideoPageBlockedSubtitles,
  VideoPageWorkaround,
  VideoPageVideos,
  VideoPageCreatedWith,
  VideoPageSearchTitle,
  VideoPageFullScreen,
  VideoPageOldBrowser,
  VideoPageDownloadFilm,
  // scripts/
  ScriptClosingIn3Seconds,
  WebmScriptName,
  WebmScriptSource,
  WebmScriptTarget,
  WebmScriptShutdown,
  YoutubeDownloading,
  YoutubeEnterUrl,
  YoutubeNotVerified,
  PageLanguage,  // the pages' lang attribute: "en", "de"
  kCount
};

struct TextEntry {
  TextId id;
  const wchar_t* text;
};

struct AnsiTextEntry {
  AnsiTextId id;
  const char* text;
};

// True when a table holds every id once, at the id's own place: a table
// that misses a text, or has one too many, does not compile.
template <typename Entry, size_t count>
constexpr bool CoversEveryId(const Entry (&entries)[count]) {
  using Id = decltype(Entry::id);
  if (count != static_cast<size_t>(Id::kCount)) return false;
  for (size_t i = 0; i < count; ++i)
    if (static_cast<size_t>(entries[i].id) != i) return false;
  return true;
}

// One language's tables and its Windows language id (1033 English US, 1031
// German): message boxes are shown in it, and a locale of the same primary
// language chooses the table.
struct LanguageTexts {
  unsigned short languageId;
  const TextEntry* texts;
  const AnsiTextEntry* ansiTexts;
};
