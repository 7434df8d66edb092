// The English texts of the UI, by id. The texts are exact: tests and users'
// scripts rely on them, so an edit here is an edit of what the program says.
#include "core/text_ids.h"

namespace {

// UiText uses the id's number as the index into this array and compares no ids, so an entry's
// place decides which text comes back. Several entries are pieces that other code joins, and their
// edge spaces and line breaks are part of the text: with 3 working files, BatchScriptText builds
// "ECHO tavix: 3 file(s) done." from ScriptFilesDone. That piece and ScriptStoppedAt enter the
// script unescaped, so they must stay free of & | < > ^ and %. SelectedFilesInFolder holds two %i
// placeholders, whose number and type have to stay the same in each language. In the button
// labels, & underlines the next letter as the Alt key.
constexpr TextEntry kTexts[] = {
    // core/
    {TextId::FfmpegMissingLookedIn, L"FFmpeg.exe is missing. tavix looked for it beside tavix.exe in\r\n"},
    {TextId::FfmpegMissingPutIt,
     L"\r\nPut FFmpeg.exe (from the bin folder of a 64-bit FFmpeg build) into that "
     L"folder."},
    {TextId::LastSystemError, L"Last System Error:\r\n"},
    {TextId::Failed, L"failed"},
    {TextId::OutputPrefix, L"_NEW-"},
    {TextId::DecimalPoint, L"."},
    // jobs/
    {TextId::ScriptFilesDone, L" file(s) done."},
    {TextId::ScriptStoppedAt, L"tavix: stopped at "},
    {TextId::SubtitlePathUnusable,
     L"may not contain spaces/special chars when using this feature! Use e.g. "
     L"\"C:\\0\\video.mp4\" temporarily."},
    {TextId::HardcodedSubtitlesCaption, L"Hardcoded Subtitles"},
    {TextId::KeptFilesNote, L"Existing files kept, streams written beside them: "},
    {TextId::LoudnessCaption, L"Loudness (EBU R128)"},
    {TextId::VolumeCorrection, L"(Volume Correction)"},
    {TextId::ConsoleWorkingTitle, L"CLI is working (Press [Q] to abort operation)"},
    {TextId::EditCommandCancel, L"Cancel"},
    {TextId::EditCommandCopy, L"\U0001F4CB &Copy"},
    {TextId::EditCommandCaption, L"FFmpeg: Edit arguments"},
    {TextId::AudioLanguageArguments,
     L"\" -map 0 -c: copy -map_metadata 0 -metadata:s:a:0 language=eng "
     L"-ignore_unknown "},
    {TextId::DurationNoteOutput, L"The output "},
    {TextId::DurationNoteLasts, L" lasts "},
    {TextId::DurationNoteAskedFor, L" s; the command asked for "},
    {TextId::LoudnessNoteOf, L"Loudness of "},
    {TextId::LoudnessNoteTarget, L"target "},
    {TextId::LoudnessNoAudio, L"has no audio to normalise (-R128): skipped."},
    {TextId::LoudnessTooShort, L"is too short to measure (-R128): skipped."},
    {TextId::LoudnessUnknowable,
     L"-R128 cannot tell which audio this Cut/Extra line writes (-filter_complex, "
     L"-lavfi, -filter, -sseof or a -ss/-t/-to that is no time): skipped."},
    // capture/
    {TextId::FfmpegCommandLineCaption, L"FFmpeg command line:"},
    {TextId::NoAudioRecording, L"<no audio recording>"},
    // mainwindow/
    {TextId::FfmpegReady, L"FFmpeg ready."},
    {TextId::SelectedFilesInFolder, L"Selected files: %i from %i, in folder:\r\n"},
    {TextId::ProcessAborted, L"Process aborted."},
    {TextId::FfmpegReports, L"FFmpeg reports:"},
    {TextId::NoFilesSelected, L"No files selected."},
    {TextId::PageErrorCaption, L"HTML media player: Error"},
    {TextId::PageCreateQuestion, L"Create a HTML media player in the source folder?\r\r(Will modify the files in the SOURCE folder!)"},
    {TextId::PageWrongFiles, L"Process aborted.\r\rSelect only MP4/WEBM (video) or MP3/M4A/OPUS/OGG (audio) files."},
    {TextId::OkRecord, L"&OK: Record..."},
    {TextId::OkEncode, L"&OK: Encode..."},
    {TextId::PickSourceFolder, L"Select source folder with videos/audios:"},
    {TextId::PickTargetFolder, L"Select target for processed files:"},
    {TextId::HelpIntro,
     L"Zuvira GUI for\rhttps://ffmpeg.org\rhttps://mkvtoolnix.download\r"
     L"\rStandard Settings:"},
    {TextId::HelpInstructions, L"Instructions (PDF)"},
    {TextId::CutExtraTooLongHas, L"The Cut/Extra line has "},
    {TextId::CutExtraTooLongLimit, L" characters; tavix takes at most "},
    {TextId::CutExtraTooLongNothingRun, L".\r\rNothing has been run. Please shorten the line."},
    {TextId::CutExtraCaption, L"Cut / Extra"},
    {TextId::FfmpegMkvmergeReports, L"FFmpeg/mkvmerge reports:"},
    {TextId::AbortedWrongArgument, L"Aborted (wrong argument / missing file)."},
    {TextId::SaveScriptCaption, L"Save batch as script"},
    {TextId::ShutdownQuestion, L"all jobs have been executed.\r\rShut down computer in 30s?"},
    {TextId::ShutdownComment, L": all jobs have been executed."},
    {TextId::ExtraFormatConversion, L"MKV\u2194MP4\u00A0\u00B6\u00A0Format conversion ALT+F"},
    {TextId::ExtraLowFramerate, L"-r 16\u00A0\u00B6\u00A0Video Low Framerate"},
    {TextId::ExtraLowQuality, L"-crf 30\u00A0\u00B6\u00A0Video Low Quality"},
    {TextId::ExtraLowQualityFramerate, L"-crf 30 -r 16\u00A0\u00B6\u00A0Video LQ, Framerate 16"},
    {TextId::ExtraCompressAudio, L"-af \"dynaudnorm=f=150\"\u00A0\u00B6\u00A0Audio: Compress"},
    {TextId::ExtraVoiceQuality, L"-b:a 48k\u00A0\u00B6\u00A0Audio: Voice Qual."},
    {TextId::ExtraPhoneQuality, L"-b:a 56k -af \"dynaudnorm=f=150\"\u00A0\u00B6\u00A0Phone Q."},
    {TextId::ExtraRemoveSubtitles, L"-sn\u00A0\u00B6\u00A0Remove Subtitles"},
    {TextId::ExtraExtractSubtitles, L"-sx\u00A0\u00B6\u00A0Extract Subtitles"},
    {TextId::ExtraAddSubtitles, L"CC\u00A0\u00B6\u00A0Add Subtitles"},
    {TextId::ExtraHardcodedSubtitles, L"-vf subtitles\u00A0\u00B6\u00A0Text\u2014>Hard coded subtitles"},
    {TextId::ExtraBoxedTitle, L"-title Video Title\u00A0\u00B6\u00A0Boxed title overlay"},
    {TextId::ExtraShadowedTitle, L"-shadowtitle Video Title\u00A0\u00B6\u00A0Shadowed title overlay"},
    {TextId::ExtraCredits, L"-credits Created by Author\u00A0\u00B6\u00A0Credits overlay"},
    {TextId::ExtraChapters, L"-chapters\u00A0\u00B6\u00A0mkv auto chapters 10 min. ALT+K"},
    {TextId::ExtraRemoveRotation, L"-rotate 0\u00B0\u00A0\u00B6\u00A0Remove rotation tag"},
    {TextId::ExtraRotation90, L"-rotate 90\u00B0\u00A0\u00B6\u00A0Set rotation to 90\u00B0"},
    {TextId::ExtraRotation180, L"-rotate 180\u00B0\u00A0\u00B6\u00A0Set rotation to 180\u00B0"},
    {TextId::ExtraRotation270, L"-rotate 270\u00B0\u00A0\u00B6\u00A0Set rotation to 270\u00B0"},
    {TextId::ExtraAudioLanguage, L"-AL\u00A0\u00B6\u00A0Set MP4 Audio Language ALT+8"},
    {TextId::ExtraExtractAll, L"-x\u00A0\u00B6\u00A0Extract all streams ALT+0"},
    {TextId::TaskGroup, L"3. FFmpeg task"},
    {TextId::VideoCopy, L"&Video: copy"},
    {TextId::Auto16To9, L"Automatic 16:&9 (letterbox)"},
    {TextId::PresetLabel, L"Pr&eset:"},
    {TextId::AudioCopy, L"A&udio: copy"},
    {TextId::AudioOnlyLabel, L"Audio only:"},
    {TextId::SizeLabel, L"&Size:"},
    {TextId::FirstFile, L"&1st file"},
    {TextId::AllFiles, L"A&ll files"},
    {TextId::SourceFolderButton, L"&1. Source folder..."},
    {TextId::CutExtraCheck, L"&Cut / Extra:"},
    {TextId::TargetFolderButton, L"&2. Target folder..."},
    // pages/
    {TextId::TitleDialogLabel, L"&Title (max. 48 chars):"},
    {TextId::TitleDialogHint,
     L"Enter the desired title for the HTML media player page (can be adjusted "
     L"later directly in the HTML code)."},
    {TextId::Cancel, L"Cancel"},
    {TextId::TitleDialogCaption, L"Title for Media Player Page"},
    // scripts/
    {TextId::WebmScriptsFailed, L"WebM/Opus-Converter CMDs could not be created:"},
    {TextId::WebmScriptsCreated, L"have been created."},
    // setup/
    {TextId::InstallQuestion, L"Install for all users?"},
    {TextId::InstallFailed, L"tavix - FFmpeg GUI\rcould not be installed."},
    {TextId::SetupCaption, L"Setup tavix"},
    {TextId::InstalledIn, L"tavix - FFmpeg GUI is installed in\r"},
    {TextId::InstalledWithoutFfmpeg,
     L"\r\rffmpeg.exe was not beside the setup program, and tavix needs it for all "
     L"its work. Put ffmpeg.exe (from the bin folder of a 64-bit FFmpeg build) into "
     L"that folder."},
    {TextId::UninstallQuestion, L"Remove tavix - FFmpeg GUI\rfrom this computer?"},
    {TextId::UninstallCaption, L"Uninstall"},
    {TextId::UninstallFailed, L"tavix - FFmpeg GUI\rcould not be removed."},
    {TextId::UninstallStillRunning,
     L"tavix - FFmpeg GUI is still running and was not removed.\r\r"
     L"Please close every tavix window, then remove tavix again."},
    {TextId::UninstallNothingInstalled,
     L"tavix - FFmpeg GUI is not installed on this computer.\r\rNothing was "
     L"removed."},
};
// Stops the build when the entries and the ids drift apart, which nothing would notice at run
// time, because the lookup neither searches nor checks its index. If, say, the ScriptFilesDone
// entry (index 6) were dropped, the later entries would move up one place, and
// UiText(TextId::ScriptFilesDone) would return "tavix: stopped at ", the text of its neighbour.
// The check runs at compile time, so the array has to stay constexpr. A new id therefore needs its
// entry at the matching place here, and also in the other languages' tables, because UiText reads
// the same index from whichever table is chosen.
static_assert(CoversEveryId(kTexts), "one entry per TextId, in the order of the ids");

// Narrow texts, each already in the syntax of the place it ends up in, so escapes must survive an
// edit. The page texts are HTML: &#10; is a line break within a tooltip, &shy; a soft hyphen, and
// a bare & or < would be read as markup. The menu texts use & for the access key and a tab before
// the shortcut. The script texts are cmd.exe lines: ^ escapes the next character, %SOURCEDIR% is
// expanded when the script runs, and a line starting with :: does nothing. All characters are
// plain ASCII, with entities for the others, so the bytes mean the same in ANSI and UTF-8.
constexpr AnsiTextEntry kAnsiTexts[] = {
    // mainwindow/
    {AnsiTextId::TitleWorking, "Working...  "},
    {AnsiTextId::TitleIdle, "tavix - FFmpeg GUI   (F1 for Help)  "},
    {AnsiTextId::MenuHighQuality, "H&Q (increased bitrate)\tAlt+Q"},
    {AnsiTextId::MenuExtractSubtitles, "Extract S&ubtitles\tAlt+B"},
    {AnsiTextId::MenuSaveScript, "Save batch as script..."},
    {AnsiTextId::MenuShutdown, "Shutdown &PC autom.\tAlt+W"},
    // pages/
    {AnsiTextId::AudioPageCdMode, "CD mode&#10;Play all tracks"},
    {AnsiTextId::AudioPagePreviousTrack, "Previous Track"},
    {AnsiTextId::AudioPageNextTrack, "Next Track"},
    {AnsiTextId::AudioPageShowCover, "Display Cover&#10;[C]"},
    {AnsiTextId::AudioPageInfoPdf, "Info (PDF - be patient)&hellip;&#10;[F2]"},
    {AnsiTextId::AudioPageDownloadHint, "Right click / Context menu"},
    {AnsiTextId::AudioPageKeyboardHelp, "Keyboard Help [F1]"},
    {AnsiTextId::AudioPageHelp, "Help"},
    {AnsiTextId::PageNoSleep, "This tab must not go to sleep&hellip;&#10;(can be reactivated by clicking/pressing a key)"},
    {AnsiTextId::AudioPageZipDownload,
     "<span id=\"zip\"><span class=downl></span> Down&shy;load this page in <a class=zip href=\"_packed.zip\" "
     "target=\"_blank\" title=\"Download ZIP Archive &#10;&#10;1. Extract&#10;2. Double click &raquo;_audio.html&laquo;\"> "
     "ar&shy;chive</a>.</span>"},
    {AnsiTextId::AudioPageCreatedWith, "<i>Created with"},
    {AnsiTextId::VideoPageDuration, "Duration"},
    {AnsiTextId::VideoPageKeyboardShortcuts, "Keyboard shortcuts"},
    {AnsiTextId::VideoPageLocalSubtitles, "Local file: movie subtitles may be blocked by browser: "},
    {AnsiTextId::VideoPageBlockedSubtitles, "Blocked subtitles&#10;[F2]"},
    {AnsiTextId::VideoPageWorkaround, "Workaround"},
    {AnsiTextId::VideoPageVideos, "videos."},
    {AnsiTextId::VideoPageCreatedWith, "Created with"},
    {AnsiTextId::VideoPageSearchTitle, "Search Title (type a keyword)"},
    {AnsiTextId::VideoPageFullScreen, "Full screen"},
    {AnsiTextId::VideoPageOldBrowser, "  Update your browser!"},
    {AnsiTextId::VideoPageDownloadFilm, "Download this film (patience"},
    // scripts/
    {AnsiTextId::ScriptClosingIn3Seconds, "ECHO   This window will close automatically in 3 seconds . . ."},
    {AnsiTextId::WebmScriptName, "SET NAME=Transcode to WebM^/Opus with FFmpeg"},
    {AnsiTextId::WebmScriptSource, "ECHO   SOURCE = \"%SOURCEDIR%*.mp4\"  *.mp3, *.m4a, *.wav, *.mkv"},
    {AnsiTextId::WebmScriptTarget, "ECHO   TARGET = \"%SOURCEDIR%*.webm, *.opus\""},
    {AnsiTextId::WebmScriptShutdown, ":: shutdown /s /t 15 /c \"tavix - FFmpeg GUI: all jobs have been executed.\""},
    {AnsiTextId::YoutubeDownloading, "ECHO   Downloading  YouTube-dl.exe - be patient . . ."},
    {AnsiTextId::YoutubeEnterUrl, "set /p URL=Enter YouTube-URL (-U = Update) : "},
    {AnsiTextId::YoutubeNotVerified,
     "ECHO   yt-dlp_x86.exe could not be downloaded and verified (SHA-256): nothing "
     "is run."},
};
// The same guard for the second array, whose index starts again at 0: AnsiTextId::TitleIdle is
// entry 1 here, while entry 1 of kTexts is the second half of the message about the missing
// FFmpeg.exe. An id is thus good only for the array of its own type, through UiText for the wide
// texts and UiTextAnsi for these. UiTextAnsi takes the entry at the id's place in the table of the
// chosen language, again without a bounds check, so a missing last entry would make it read past
// the end of the array. Moving an entry means moving its id as well.
static_assert(CoversEveryId(kAnsiTexts), "one entry per AnsiTextId, in the order of the ids");

}  // namespace

// A const object at namespace scope is local to its source file by default; extern makes this one
// visible to the linker, so that kLanguages in core/ui_text.cpp can hold its address. The arrays
// above stay private and are reached through it. 1033 is 0x409, the Windows id of US English, and
// UiLanguageId returns it for message boxes. UiLanguageForLocale compares only the low ten bits,
// the primary language: 0x409 gives 9, and so does British English, 2057 or 0x809, so both get
// this table. It is also the fallback when no row matches, and must stay the first row there,
// where UiLanguage::English points.
extern const LanguageTexts kEnglishTexts = {1033, kTexts, kAnsiTexts};
