// The German texts of the UI, by id. The texts are exact: tests and users'
// scripts rely on them, so an edit here is an edit of what the program says.
#include "core/text_ids.h"

namespace {

constexpr TextEntry kTexts[] = {
    // core/
    {TextId::FfmpegMissingLookedIn, L"FFmpeg.exe fehlt. tavix hat es neben tavix.exe gesucht in\r\n"},
    {TextId::FfmpegMissingPutIt,
     L"\r\nLegen Sie FFmpeg.exe (aus dem Ordner bin einer 64-Bit-Ausgabe von FFmpeg) "
     L"in diesen Ordner."},
    {TextId::LastSystemError, L"Letzter gemeldeter Systemfehler:\r\n"},
    {TextId::Failed, L"fehlgeschlagen"},
    {TextId::OutputPrefix, L"_NEU-"},
    {TextId::DecimalPoint, L","},
    // jobs/
    {TextId::ScriptFilesDone, L" Datei(en) erledigt."},
    {TextId::ScriptStoppedAt, L"tavix: abgebrochen bei "},
    {TextId::SubtitlePathUnusable,
     L"darf f\u00FCr diese Funktion keine Leerzeichen/Sonderzeichen enthalten! "
     L"Tempor\u00E4r z.B. \"C:\\0\\video.mp4\" verwenden."},
    {TextId::HardcodedSubtitlesCaption, L"Hart kodierte Untertitel"},
    {TextId::KeptFilesNote, L"Vorhandene Dateien behalten, Streams daneben geschrieben: "},
    {TextId::LoudnessCaption, L"Lautheit (EBU R128)"},
    {TextId::VolumeCorrection, L"(Lautst.-Korrektur)"},
    {TextId::ConsoleWorkingTitle, L"Konsole arbeitet ([Q] f\u00FCr Abbruch)"},
    {TextId::EditCommandCancel, L"&Abbrechen"},
    {TextId::EditCommandCopy, L"\U0001F4CB &Kopieren"},
    {TextId::EditCommandCaption, L"FFmpeg: Parameter bearbeiten"},
    {TextId::AudioLanguageArguments,
     L"\" -map 0 -c: copy -map_metadata 0 -metadata:s:a:0 language=ger "
     L"-ignore_unknown "},
    {TextId::DurationNoteOutput, L"Die Ausgabe "},
    {TextId::DurationNoteLasts, L" dauert "},
    {TextId::DurationNoteAskedFor, L" s; verlangt waren "},
    {TextId::LoudnessNoteOf, L"Lautheit von "},
    {TextId::LoudnessNoteTarget, L"Ziel "},
    {TextId::LoudnessNoAudio, L"hat keinen Ton zum Normalisieren (-R128): \u00FCbersprungen."},
    {TextId::LoudnessTooShort, L"ist zu kurz zum Messen (-R128): \u00FCbersprungen."},
    {TextId::LoudnessUnknowable,
     L"-R128 kann nicht wissen, welchen Ton diese Cut/Extra-Zeile schreibt "
     L"(-filter_complex, -lavfi, -filter, -sseof oder ein -ss/-t/-to, das keine Zeit "
     L"ist): \u00FCbersprungen."},
    // capture/
    {TextId::FfmpegCommandLineCaption, L"FFmpeg-Kommandozeile:"},
    {TextId::NoAudioRecording, L"<kein Audio-Mitschnitt>"},
    // mainwindow/
    {TextId::FfmpegReady, L"FFmpeg bereit."},
    {TextId::SelectedFilesInFolder, L"Ausgew\u00E4hlt: %i von %i Dateien, im Ordner:\r\n"},
    {TextId::ProcessAborted, L"Abbruch."},
    {TextId::FfmpegReports, L"FFmpeg meldet:"},
    {TextId::NoFilesSelected, L"Keine Dateien ausgew\u00E4hlt"},
    {TextId::PageErrorCaption, L"HTML Media-Player: Fehler"},
    {TextId::PageCreateQuestion, L"HTML-Media-Player im Quellordner erstellen?\r\r(Ver\u00E4ndert Dateien im QUELLORDNER!)"},
    {TextId::PageWrongFiles,
     L"Abbruch.\r\rEs k\u00F6nnen nur MP4/WEBM (Videos) oder MP3/M4A/OPUS/OGG (Audios) "
     L"eingebunden werden."},
    {TextId::OkRecord, L"&OK: Aufnahme..."},
    {TextId::OkEncode, L"&OK: Kodieren..."},
    {TextId::PickSourceFolder, L"Quellordner mit Videos/Audios ausw\u00E4hlen:"},
    {TextId::PickTargetFolder, L"Zielordner f\u00FCr bearbeitete Dateien ausw\u00E4hlen:"},
    {TextId::HelpIntro,
     L"Einfache Benutzeroberfl\u00E4che f\u00FCr\rhttps://ffmpeg.org\r"
     L"https://mkvtoolnix.download\r\rStandard-Einstellungen:"},
    {TextId::HelpInstructions, L"Anleitung (PDF)"},
    {TextId::CutExtraTooLongHas, L"Die Schnitt/Extras-Zeile hat "},
    {TextId::CutExtraTooLongLimit, L" Zeichen; tavix nimmt h\u00F6chstens "},
    {TextId::CutExtraTooLongNothingRun, L".\r\rEs wurde nichts ausgef\u00FChrt. Bitte die Zeile k\u00FCrzen."},
    {TextId::CutExtraCaption, L"Schnitt/Extras"},
    {TextId::FfmpegMkvmergeReports, L"FFmpeg/mkvmerge meldet:"},
    {TextId::AbortedWrongArgument, L"Abbruch (falscher Parameter / fehlende Datei)."},
    {TextId::SaveScriptCaption, L"Stapel als Skript speichern"},
    {TextId::ShutdownQuestion, L"Alle Aufgaben wurden ausgef\u00fchrt.\r\rComputer in 30s herunterfahren?"},
    {TextId::ShutdownComment, L": Alle Aufgaben wurden ausgef\u00fchrt."},
    {TextId::ExtraFormatConversion, L"MKV\u2194MP4\u00A0\u00B6\u00A0Format-Umwandlung ALT+F"},
    {TextId::ExtraLowFramerate, L"-r 16\u00A0\u00B6\u00A0Video niedrige Bildrate"},
    {TextId::ExtraLowQuality, L"-crf 30\u00A0\u00B6\u00A0Video niedrige Qualit\u00E4t"},
    {TextId::ExtraLowQualityFramerate, L"-crf 30 -r 16\u00A0\u00B6\u00A0Video LQ, Bildrate 16"},
    {TextId::ExtraCompressAudio, L"-af \"dynaudnorm=f=150\"\u00A0\u00B6\u00A0Audio: komprimieren"},
    {TextId::ExtraVoiceQuality, L"-b:a 48k\u00A0\u00B6\u00A0Audio: Sprachqualit\u00E4t"},
    {TextId::ExtraPhoneQuality, L"-b:a 56k -af \"dynaudnorm=f=150\"\u00A0\u00B6\u00A0Telefon"},
    {TextId::ExtraRemoveSubtitles, L"-sn\u00A0\u00B6\u00A0Untertitel entfernen"},
    {TextId::ExtraExtractSubtitles, L"-sx\u00A0\u00B6\u00A0Untertitel extrahieren"},
    {TextId::ExtraAddSubtitles, L"CC\u00A0\u00B6\u00A0Untertitel hinzuf\u00FCgen"},
    {TextId::ExtraHardcodedSubtitles, L"-vf subtitles\u00A0\u00B6\u00A0Text\u2014>Hardcode-Untertitel"},
    {TextId::ExtraBoxedTitle, L"-title \u00DCberschrift\u00A0\u00B6\u00A0Titel mit Kasten"},
    {TextId::ExtraShadowedTitle, L"-shadowtitle \u00DCberschrift\u00A0\u00B6\u00A0Titel mit Schatten"},
    {TextId::ExtraCredits, L"-credits Erstellt durch Autor\u00A0\u00B6\u00A0Abspann"},
    {TextId::ExtraChapters, L"-chapters\u00A0\u00B6\u00A0mkv-Auto-Kapitel 10 Min. ALT+K"},
    {TextId::ExtraRemoveRotation, L"-rotate 0\u00B0\u00A0\u00B6\u00A0Rotations-Tag entfernen"},
    {TextId::ExtraRotation90, L"-rotate 90\u00B0\u00A0\u00B6\u00A0Rotation auf 90\u00B0 setzen"},
    {TextId::ExtraRotation180, L"-rotate 180\u00B0\u00A0\u00B6\u00A0Rotation auf 180\u00B0 setzen"},
    {TextId::ExtraRotation270, L"-rotate 270\u00B0\u00A0\u00B6\u00A0Rotation auf 270\u00B0 setzen"},
    {TextId::ExtraAudioLanguage, L"-AL\u00A0\u00B6\u00A0MP4 Audio Sprache setzen ALT+8"},
    {TextId::ExtraExtractAll, L"-x\u00A0\u00B6\u00A0Alle Streams extrahieren ALT+0"},
    {TextId::TaskGroup, L"3. FFmpeg-Aufgabe"},
    {TextId::VideoCopy, L"&Video: Kopie"},
    {TextId::Auto16To9, L"16:&9-Automatik (schwarze Balken)"},
    {TextId::PresetLabel, L"Vor&einstellung:"},
    {TextId::AudioCopy, L"A&udio: Kopie"},
    {TextId::AudioOnlyLabel, L"Nur Audio:"},
    {TextId::SizeLabel, L"Aufl\u00F6&sung:"},
    {TextId::FirstFile, L"1. &Datei"},
    {TextId::AllFiles, L"A&lle Dateien"},
    {TextId::SourceFolderButton, L"&1. Quellordner..."},
    {TextId::CutExtraCheck, L"S&chnitt/Extras:"},
    {TextId::TargetFolderButton, L"&2. Zielordner..."},
    // pages/
    {TextId::TitleDialogLabel, L"&Titel (max. 48 Zeichen):"},
    {TextId::TitleDialogHint,
     L"Gew\u00FCnschten Titel f\u00FCr die HTML Media-Player-Seite eingeben "
     L"(kann nachtr\u00E4glich direkt im HTML-Code angepasst werden)."},
    {TextId::Cancel, L"Abbrechen"},
    {TextId::TitleDialogCaption, L"Titel f\u00FCr Media-Player-Seite"},
    // scripts/
    {TextId::WebmScriptsFailed, L"WebM/Opus-Converter CMDs konnten nicht erstellt werden:"},
    {TextId::WebmScriptsCreated, L"wurden erstellt."},
    // setup/
    {TextId::InstallQuestion, L"F\u00FCr alle Benutzer installieren?"},
    {TextId::InstallFailed, L"tavix - FFmpeg GUI\rkonnte nicht installiert werden."},
    {TextId::SetupCaption, L"tavix Installation"},
    {TextId::InstalledIn, L"tavix - FFmpeg GUI ist installiert in\r"},
    {TextId::InstalledWithoutFfmpeg,
     L"\r\rffmpeg.exe lag nicht neben dem Installationsprogramm, und tavix braucht es "
     L"f\u00FCr alle Arbeit. Legen Sie ffmpeg.exe (aus dem Ordner bin einer "
     L"64-Bit-Ausgabe von FFmpeg) in diesen Ordner."},
    {TextId::UninstallQuestion, L"tavix - FFmpeg GUI\rvon diesem Computer entfernen?"},
    {TextId::UninstallCaption, L"Deinstallation"},
    {TextId::UninstallFailed, L"tavix - FFmpeg GUI\rkonnte nicht entfernt werden."},
    {TextId::UninstallStillRunning,
     L"tavix - FFmpeg GUI l\u00E4uft noch und wurde nicht entfernt.\r\r"
     L"Bitte alle tavix-Fenster schlie\u00DFen und tavix dann erneut entfernen."},
    {TextId::UninstallNothingInstalled,
     L"tavix - FFmpeg GUI ist auf diesem Computer nicht installiert.\r\r"
     L"Es wurde nichts entfernt."},
    {TextId::OutputHolds, L" enth\u00E4lt "},
    {TextId::OutputLacksHead, L"Der Ausgabe "},
    {TextId::OutputLacksOfIts, L" ihrer "},
    {TextId::CopyCutKeyFrame, L" Eine Stream-Kopie kann nur an einem Schl\u00FCsselbild beginnen, und der Schnitt ab "},
    {TextId::CopyCutHoldsNone, L" enth\u00E4lt keines: neu kodieren oder an einem Schl\u00FCsselbild schneiden."},
    {TextId::CutAfterEndStarts, L" ist leer: der Schnitt beginnt bei "},
    {TextId::CutAfterEndSource, L", nach dem Ende der Quelle ("},
    {TextId::LoudnessOfStream, L", Audio-Stream "},
    {TextId::LoudnessNotMeasurable, L"nicht messbar."},
    {TextId::LoudnessRangeAndPeak, L"(\u00B11 LU), Spitzenpegel h\u00F6chstens "},
    {TextId::OutputUnreadable, L" l\u00E4sst sich nicht wieder lesen."},
    {TextId::LoudnessGateStream, L"Audio-Stream "},
    {TextId::LoudnessUnderGate, L"ist leiser als -70 LUFS, die Schwelle der Lautheitsmessung: nichts zu messen (-R128): \u00FCbersprungen."},
    {TextId::LoudnessBadTarget, L": das Ziel von -R128 muss eine Lautheit von -70 bis -5 LUFS sein, etwa -R128=-16 (-R128 allein: -23)."},
    {TextId::LoudnessCutPastEnd, L"ist k\u00FCrzer als der Anfang des Schnitts: nichts zu normalisieren (-R128): \u00FCbersprungen."},
    {TextId::OutputLacksOne, L" fehlt "},
    {TextId::OutputLacksMany, L" fehlen "},
    {TextId::NoVideo, L"kein Video"},
    {TextId::NoAudio, L"keinen Ton"},
    {TextId::NoSubtitles, L"keine Untertitel"},
    {TextId::VideoStreams, L"Video-Streams"},
    {TextId::AudioStreams, L"Audio-Streams"},
    {TextId::SubtitleStreams, L"Untertitel-Streams"},
    {TextId::ProgressDone, L"%d %% fertig"},
    {TextId::ProgressDoneTimeLeft, L"%d %% fertig, noch %ls"},
    {TextId::ProgressFilesAtOnce, L" Dateien gleichzeitig)"},
};
// Ties each row's index to its id, so a text can be read as kTexts[id] without a search. Failed is
// id 3 and OutputPrefix id 4; with these two rows swapped, index 3 would hold id 4 and the build
// would stop here. A new text therefore needs its id before kCount and its row at the same place
// in each language's table. Only ids and the row count are compared: a text that is null, empty or
// in the wrong language passes.
static_assert(CoversEveryId(kTexts), "one entry per TextId, in the order of the ids");

constexpr AnsiTextEntry kAnsiTexts[] = {
    // mainwindow/
    {AnsiTextId::TitleWorking, "Am Arbeiten...  "},
    {AnsiTextId::TitleIdle, "tavix - FFmpeg GUI   (F1 f\xFCr Hilfe)  "},
    {AnsiTextId::MenuHighQuality, "H&Q (h\xF6here Bitrate)\tAlt+Q"},
    {AnsiTextId::MenuExtractSubtitles, "&Untertitel autom. extrahieren\tAlt+B"},
    {AnsiTextId::MenuSaveScript, "Stapel als Skript speichern..."},
    {AnsiTextId::MenuShutdown, "&PC autom. herunterfahren\tAlt+W"},
    {AnsiTextId::MenuFilesAtOnce, "Mehrere Dateien gleichzeitig"},
    // pages/
    {AnsiTextId::AudioPageCdMode,
     "CD-Modus&#10;Alle St\xC3\xBC"
     "cke abspielen"},
    {AnsiTextId::AudioPagePreviousTrack, "Vorheriger Track"},
    {AnsiTextId::AudioPageNextTrack,
     "N\xC3\xA4"
     "chster Track"},
    {AnsiTextId::AudioPageShowCover, "Cover anzeigen&#10;[C]"},
    {AnsiTextId::AudioPageInfoPdf, "Info (PDF - etwas Geduld)&hellip;&#10;[F2]"},
    {AnsiTextId::AudioPageDownloadHint, "Rechtsklick / Kontextmen\xC3\xBC"},
    {AnsiTextId::AudioPageKeyboardHelp, "Tastaturbedienung [F1]"},
    {AnsiTextId::AudioPageHelp, "Hilfe"},
    {AnsiTextId::PageNoSleep, "Dieser Tab darf nicht einschlafen&hellip;&#10;(reaktivierbar durch Klick/Tastendruck)"},
    {AnsiTextId::AudioPageZipDownload,
     "<span id=\"zip\"><span class=downl></span> Ganze Seite als <a class=zip href=\"_packed.zip\" target=\"_blank\" "
     "title=\"Download als ZIP-Archiv herunterladen&#10;&#10;1. Entpacken&#10;2. Doppelklick auf &raquo;_audio.html&laquo;\">"
     "-Archiv</a> her&shy;un&shy;ter&shy;la&shy;den.</span>"},
    {AnsiTextId::AudioPageCreatedWith, "<i>Erstellt mit"},
    {AnsiTextId::VideoPageDuration, "Dauer"},
    {AnsiTextId::VideoPageKeyboardShortcuts, "Tastaturbedienung"},
    {AnsiTextId::VideoPageLocalSubtitles, "Lokale Datei: Film-Untertitel ggf. von Browser blockiert: "},
    {AnsiTextId::VideoPageBlockedSubtitles, "Blockierte Untertitel&#10;[F2]"},
    {AnsiTextId::VideoPageWorkaround, "Ausweg"},
    {AnsiTextId::VideoPageVideos, "Videos."},
    {AnsiTextId::VideoPageCreatedWith, "Erstellt mit"},
    {AnsiTextId::VideoPageSearchTitle, "Filmtitel-Suche (Stichwort eintippen)"},
    {AnsiTextId::VideoPageFullScreen, "Vollbild"},
    {AnsiTextId::VideoPageOldBrowser, "  Veralteter Browser!"},
    {AnsiTextId::VideoPageDownloadFilm, "Diesen Film herunterladen (Geduld"},
    // scripts/
    {AnsiTextId::ScriptClosingIn3Seconds,
     "ECHO   Dieses Fenster schlie\xDF"
     "t sich automatisch in 3 Sekunden . . ."},
    {AnsiTextId::WebmScriptName, "SET NAME=Nach WebM^/Opus transcodieren mit FFmpeg"},
    {AnsiTextId::WebmScriptSource, "ECHO   QUELLE = \"%SOURCEDIR%*.mp4\"  *.mp3, *.m4a, *.wav, *.mkv"},
    {AnsiTextId::WebmScriptTarget, "ECHO   ZIEL   = \"%SOURCEDIR%*.webm, *.opus\""},
    {AnsiTextId::WebmScriptShutdown,
     ":: shutdown /s /t 15 /c \"tavix - FFmpeg GUI: Alle Aufgaben wurden ausgef\xFC"
     "hrt.\""},
    {AnsiTextId::YoutubeDownloading, "ECHO   YouTube-dl.exe  wird heruntergeladen - etwas Geduld . . ."},
    {AnsiTextId::YoutubeEnterUrl, "set /p URL=YouTube-URL eingeben (-U = Update) : "},
    {AnsiTextId::YoutubeNotVerified,
     "ECHO   yt-dlp_x86.exe konnte nicht geladen und verifiziert werden (SHA-256): "
     "nichts wird gestartet."},
    {AnsiTextId::PageLanguage, "de"},
};
// The same template serves this table because it takes the id type, and with it kCount, from the
// entry. The ids run from 0 for TitleWorking to 37 for PageLanguage, so kCount is 38 and a table
// with 37 rows fails before any id is compared. The bytes themselves are not examined: UTF-8 in a
// menu row, or a single-byte ü in a page row, would still compile.
static_assert(CoversEveryId(kAnsiTexts), "one entry per AnsiTextId, in the order of the ids");

}  // namespace

// A const at namespace scope is private to its source file unless declared extern, so the keyword
// is what lets other files link to this object. The tables themselves stay private and are reached
// through these pointers, which hold for the whole run because the arrays are static. The array
// lengths are lost here, so an index must be below the kCount of its id type. 1031 is 0x0407,
// whose low ten bits, 7, are the primary language German; Austrian German, 3079 or 0x0C07, has the
// same 7.
extern const LanguageTexts kGermanTexts = {1031, kTexts, kAnsiTexts};
