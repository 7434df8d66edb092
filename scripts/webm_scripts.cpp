/*
 * Composes two batch scripts as lists of lines, one to transcode the media files of a folder and
 * one to join videos, and writes them into sourceFolder. The transcoding list mixes fixed lines,
 * language-dependent lines from UiTextAnsi and loop lines made by small builder functions; the
 * loops read variables that earlier lines SET, so the settings must stay above them. The same
 * lists serve both ways out: CrLfLines turns them into text for a caller, WriteLinesFile puts them
 * on disk. Only the writing path shows a message, and it needs sourceFolder to end with a
 * backslash.
 */
#include "scripts/webm_scripts.h"

#include <vector>

#include "core/files.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/size_table.h"
#include "scripts/script_file.h"

namespace {

// The sizes of the main window's size list, as FFmpeg options.
const char* SizeOption(int sizeIndex) {
  // An index outside the table, such as -1 for no selection, gives empty text, so the script line
  // becomes a bare "SET VIDEOSIZE=", which clears the variable.
  if (sizeIndex < 0 || sizeIndex >= kSizeCount) return "";
  return kOutputSizes[sizeIndex].webmArgument;
}

// The variable holds a whole command, not just the dashes: a script line consisting of %ECHOLINE%
// runs the ECHO.
const char kEchoLine[] =
    "SET ECHOLINE=ECHO  -=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-";
// The console settings are written for the classic console host; the key
// "%%Startup" is doubled twice because the script halves it.
const char kDelegationConsole[] =
    "REG ADD \"HKEY_CURRENT_USER\\Console\\%%%%Startup\" /v \"DelegationConsole\" /t REG_SZ /d "
    "\"{B23D10C0-E52E-411E-9D5B-C09FDF709C7D}\" /f /reg:64 >NUL";
const char kDelegationTerminal[] =
    "REG ADD \"HKEY_CURRENT_USER\\Console\\%%%%Startup\" /v \"DelegationTerminal\" /t REG_SZ /d "
    "\"{B23D10C0-E52E-411E-9D5B-C09FDF709C7D}\" /f /reg:64 >NUL";
// %ProgramFiles% is expanded when the script runs, not when it is written. The quotes around the
// assignment do not become part of the value, so each use adds its own.
const char kFfmpeg[] = "SET \"FFMPEG=%ProgramFiles%\\Orvane\\tavix\\ffmpeg.exe\"";
// Started as administrator, a script begins in the system folder.
const char kOwnFolder[] = "CD /D \"%~dp0\"";
const char kWait[] = "ping -n 3 localhost >NUL";

const char* ClosingLine() {
  return UiTextAnsi(AnsiTextId::ScriptClosingIn3Seconds);
}

// Builds one loop line; the pattern brings its own parentheses. An inactive line starts with "::",
// which cmd.exe takes as a label and skips whole, including the parts after "&". %VIDEOBR%,
// %VIDEOSIZE% and %FRAMERATE% hold option and value together, so an empty one simply drops out of
// the command. For clip.mkv, %%~nA is clip and the output is WebM\clip.webm; -y replaces an
// existing one. The "?" in 0:a? and 0:s? lets files without sound or subtitles through.
std::string VideoJob(const char* pattern, bool active) {
  return std::string(active ? "" : ":: ") + "for %%A IN " + pattern +
         " DO MD WebM 2>nul & title Transcoding \"%%A\" & \"%FFMPEG%\" -y -analyzeduration 100M "
         "-probesize 50M -i \"%%A\" -c:v libvpx-vp9 %VIDEOBR% %VIDEOSIZE% %FRAMERATE% -b:v 0 "
         "-tile-columns 2 -row-mt 1 -map 0:v -map 0:a? -map 0:s? -c:a libopus -b:a %AUDIOBR% "
         "-c:s webvtt -threads 8 -ignore_unknown \"WebM\\%%~nA.webm\"";
}

// Here %AUDIOBR% is only the value behind -b:a, so it must not be empty: FFmpeg would take the
// next word, -compression_level, as the bitrate. song.mp3 becomes opus\song.opus.
std::string AudioJob(const char* pattern) {
  return std::string("for %%A IN ") + pattern +
         " DO MD opus 2>nul & title Transcoding \"%%A\" & \"%FFMPEG%\" -y -i \"%%A\" -c:a libopus "
         "-b:a %AUDIOBR% -compression_level 10 \"opus\\%%~nA.opus\"";
}

// Starts as a skipped line that the user enables by deleting the "::". It leaves out %AUDIOBR%,
// since FLAC is lossless and has no target bitrate.
std::string LosslessJob(const char* pattern) {
  return std::string(":: for %%A IN ") + pattern +
         " DO MD Lossless 2>nul & title Loassless Transcoding \"%%A\" & \"%FFMPEG%\" -y "
         "-analyzeduration 100M -probesize 50M -i \"%%A\" -c:v ffv1 %VIDEOBR% %VIDEOSIZE% "
         "%FRAMERATE% -map 0:v -map 0:a? -map 0:s? -c:a flac -c:s srt -threads 8 -ignore_unknown "
         "\"Lossless\\%%~nA.mkv\"";
}

std::string WhisperJob(const char* pattern, const char* language) {
  return std::string(":: for %%A IN ") + pattern + " DO title WHISPER \"%%A\" TO SRT & WHISPER "
         "\"%%A\" --language " + language + " --model medium --output_format srt";
}

std::vector<std::string> ToWebmLines(int sizeIndex) {
  // Neighbouring literals without a comma form one script line, so a lost comma would merge two
  // commands. cmd.exe runs repeated SET lines in order and the last one counts: AUDIOBR is 96k,
  // then 64k, and the jobs get 64k. kOwnFolder has to come before the loops, because their
  // patterns look in the current folder; %SOURCE%, taken from the first argument, does not select
  // the files.
  return {
      "@ECHO OFF",
      ":: ::::::::::::::::::::::::::::::::::::::::::::::::::",
      ":: Transcode Video/Audio to WebM/Opus using FFmpeg ::",
      ":: tavix - FFmpeg GUI, by Orvane                   ::",
      ":: ::::::::::::::::::::::::::::::::::::::::::::::::::",
      "SETLOCAL",
      "CHCP 1252",
      "MODE CON: COLS=144 LINES=25",
      "SET \"SOURCE=%~f1\"",
      "SET \"SOURCEDIR=%~dp0\"",
      kOwnFolder,
      "",
      ":: ::: ADAPT FFMPEG ARGUMENTS AS NEEDED :::::::::::::",
      ":: ::::::::::::::::::::::::::::::::::::::::::::::::::",
      "",
      ":: SET TRADITIONAL TERMINAL",
      kDelegationConsole,
      kDelegationTerminal,
      "",
      "",
      ":: CROP TV-LOGO & PAD 4:3 -> 16:9 (HD720)",
      "SET VIDEOSIZE=-vf \"scale=1280:720,crop=936:720:148:0,pad=width=1280:height=720:x=148:y=0:color=black\"",
      "SET VIDEOSIZE=-vf \"scale=1280:720,crop=960:720:160:0,pad=width=1280:height=720:x=160:y=0:color=black\"",
      "",
      ":: CROP TV-LOGO & PAD 4:3 -> 16:9 (HD1080)",
      "SET VIDEOSIZE=-vf \"scale=1920:1080,crop=1400:1080:220:0,pad=width=1920:height=1080:x=220:y=0:color=black\"",
      "SET VIDEOSIZE=-vf \"scale=1920:1080,crop=1440:1080:240:0,pad=width=1920:height=1080:x=240:y=0:color=black\"",
      "",
      ":: CINEMASCOPE",
      "SET VIDEOSIZE=-vf \"crop=1920:800:0:140\"",
      "SET VIDEOSIZE=-vf \"crop=1280:544:0:88\"",
      "SET VIDEOSIZE=-vf \"crop=1920:800:0:140,scale=1280:544\"",
      "",
      ":: AUTO-SCALE",
      "SET VIDEOSIZE=-vf \"scale=1920:-1\"",
      "SET VIDEOSIZE=-vf \"scale=1600:-1\"",
      "SET VIDEOSIZE=-vf \"scale=1280:-1\"",
      "SET VIDEOSIZE=-vf \"scale=-1:680\"",
      "",
      ":: 16:9 SIZES",
      "SET VIDEOSIZE=-s 1280:720",
      "SET VIDEOSIZE=-s 1024:576",
      std::string("SET VIDEOSIZE=") + SizeOption(sizeIndex),
      "SET VIDEOSIZE=",
      "",
      "SET FRAMERATE=-r 25",
      "SET FRAMERATE=",
      "",
      "SET VIDEOBR=-crf 25",
      "SET VIDEOBR=-crf 28",
      "SET VIDEOBR=-crf 30",
      "SET VIDEOBR=",
      "",
      "SET AUDIOBR=96k",
      "SET AUDIOBR=64k",
      ":: ::::::::::::::::::::::::::::::::::::::::::::::::::",
      "",
      "IF \"%~1\"==\"\" SET \"SOURCE=C:\\1\\Test.mp4\"",
      kEchoLine,
      UiTextAnsi(AnsiTextId::WebmScriptName),
      kFfmpeg,
      "SET \"TARGET=%SOURCE%.WebM\"",
      "TITLE %NAME%",
      "ECHO.",
      "ECHO   %NAME%",
      "%ECHOLINE%",
      "ECHO.",
      UiTextAnsi(AnsiTextId::WebmScriptSource),
      UiTextAnsi(AnsiTextId::WebmScriptTarget),
      "ECHO.",
      "ECHO   Beliebige Taste, um zu beginnen . . .",
      "PAUSE >NUL",
      "ECHO.",
      "",
      ":: --- TRANSCODE AUDIOS TO OPUS -----------------------------",
      AudioJob("(*.m4a)"),
      AudioJob("(*.mp3)"),
      AudioJob("(*.wav)"),
      "",
      ":: --- TRANSCODE VIDEOS TO WEBM -----------------------------",
      VideoJob("(*.mkv)", true),
      VideoJob("(*.mp4)", true),
      VideoJob("(*.ts) ", false),
      VideoJob("(*.mpg)", false),
      "",
      ":: --- CONVERT MKV VIDEOS TO WEBM (VP90/Opus) ---------------",
      ":: for %%A IN (*.mkv) DO MD WebM 2>nul & title Converting \"%%A\" & \"%FFMPEG%\" -y -i \"%%A\" "
      "-map 0:v -c:v copy -map 0:a? -c:a copy -map 0:s? \"WebM\\%%~nA.webm\"",
      "",
      ":: --- TRANSCODE MKV VIDEOS TO MKV (VP90/Opus/SRT) -----------",
      ":: for %%A IN (*.mkv) DO MD MKV 2>nul & title Transcoding \"%%A\" & \"%FFMPEG%\" -y "
      "-analyzeduration 100M -probesize 50M -i \"%%A\" -c:v libvpx-vp9 %VIDEOBR% %VIDEOSIZE% "
      "%FRAMERATE% -b:v 0 -tile-columns 2 -row-mt 1 -map 0:v -map 0:a? -map 0:s? -c:a libopus "
      "-b:a %AUDIOBR% -c:s copy -threads 8 -ignore_unknown \"MKV\\_%%~nA.mkv\"",
      "",
      ":: --- EXTRACT SUBTTITLE 1 AS SRT & VTT ---------------------",
      ":: for %%A IN (*.mkv) DO title Extracting SRT \"%%A\" & \"%FFMPEG%\" -y -i \"%%A\" -c:s:0 srt "
      "\"%%~nA.1.srt\" & \"%FFMPEG%\" -y -i \"%%A\" -c:s:0 webvtt \"%%~nA.1.vtt\"",
      ":: for %%A IN (*.mp4) DO title Extracting SRT \"%%A\" & \"%FFMPEG%\" -y -i \"%%A\" -c:s:0 srt "
      "\"%%~nA.1.srt\"   & \"%FFMPEG%\" -y -i \"%%A\" -c:s:0 webvtt \"%%~nA.1.vtt\"",
      "",
      ":: --- TRANSCODE LOSSLESS (FFV1/FLAC) -----------------------",
      LosslessJob("(*.mp4)"),
      LosslessJob("(*.mkv)"),
      "",
      ":: --- SPEECH TO SRT USING WHISPER --------------------------",
      WhisperJob("(*.mp3)", "French"),
      WhisperJob("(*.m4a)", "German"),
      WhisperJob("(*.mp4)", "English"),
      WhisperJob("(*.mkv)", "English"),
      "",
      "ECHO.",
      "ECHO   %NAME%",
      "%ECHOLINE%",
      "ECHO.",
      ClosingLine(),
      kWait,
      "ENDLOCAL",
      UiTextAnsi(AnsiTextId::WebmScriptShutdown),
  };
}

// The list files live in the temporary folder under names of their own, so
// no file of the user's is overwritten or deleted; the output of an earlier
// run is not joined again; FFmpeg's list quotes names in '...', so a "'" is
// written as '\''. The line is written by SET /P inside double quotes, where
// "&", "^", "!" and brackets of a name are plain text.
std::vector<std::string> ConcatLines() {
  // The loop hands each name to :ENTRY through CALL, because %ENTRY% inside the loop's own block
  // would be expanded before it is set. eol=| works since no file name can hold "|", so no name is
  // skipped as a comment. D:\v\it's.webm ends up as file 'D:\v\it'\''s.webm'. -safe 0 makes FFmpeg
  // accept absolute paths, and -c copy needs inputs with matching streams. RESULT is saved before
  // later commands can change ERRORLEVEL; EXIT /B keeps the run from falling into :FAILED or
  // :ENTRY.
  return {
      "@ECHO OFF",
      ":: ::::::::::::::::::::::::::::::::::::::",
      ":: Concate similar Videos using FFmpeg ::",
      "::    CAUTION: ANSI-Filenames only     ::",
      ":: tavix - FFmpeg GUI, by Orvane       ::",
      ":: ::::::::::::::::::::::::::::::::::::::",
      "SETLOCAL",
      "CHCP 1252",
      "MODE CON: COLS=144 LINES=25",
      kFfmpeg,
      kOwnFolder,
      kEchoLine,
      "SET \"FILES=*.webm\"",
      "SET \"OUTPUT=ConcatOutput.webm\"",
      ":: SET \"FILES=*.mp4\"",
      ":: SET \"OUTPUT=ConcatOutput.mp4\"",
      ":NEWLIST",
      "SET \"LIST=%TEMP%\\concatWebM-%RANDOM%-%RANDOM%\"",
      "IF EXIST \"%LIST%-files.txt\" GOTO NEWLIST",
      "IF EXIST \"%LIST%-concat.txt\" GOTO NEWLIST",
      "dir /b /a-d /on %FILES% > \"%LIST%-files.txt\"",
      "TYPE NUL > \"%LIST%-concat.txt\"",
      "for /f \"usebackq eol=| delims=\" %%i in (\"%LIST%-files.txt\") do (SET \"ENTRY=%%~fi\" & "
      "SET \"ENTRYNAME=%%~nxi\" & CALL :ENTRY)",
      "\"%FFMPEG%\" -y -f concat -safe 0 -i \"%LIST%-concat.txt\" -c copy \"%OUTPUT%\"",
      "SET \"RESULT=%ERRORLEVEL%\"",
      "del \"%LIST%-files.txt\"",
      "del \"%LIST%-concat.txt\"",
      "IF NOT \"%RESULT%\"==\"0\" GOTO FAILED",
      "echo Done^: %OUTPUT%",
      "%ECHOLINE%",
      "ECHO.",
      ClosingLine(),
      kWait,
      "ENDLOCAL",
      "EXIT /B 0",
      "",
      ":FAILED",
      "echo FAILED^: %OUTPUT% - FFmpeg exit code %RESULT%",
      "%ECHOLINE%",
      "ECHO.",
      "PAUSE",
      "ENDLOCAL",
      "EXIT /B 1",
      "",
      ":ENTRY",
      "IF /I \"%ENTRYNAME%\"==\"%OUTPUT%\" GOTO :EOF",
      "SET \"ENTRY=%ENTRY:'='\\''%\"",
      ">> \"%LIST%-concat.txt\" <NUL SET /P \"=file '%ENTRY%'\"",
      ">> \"%LIST%-concat.txt\" ECHO.",
      "GOTO :EOF",
  };
}

// Limits only the path shown in a message, in characters; the files are written under the full
// path.
constexpr size_t kShownPathLimit = 512;

}  // namespace

std::string ToWebmScriptText(int sizeIndex) { return CrLfLines(ToWebmLines(sizeIndex)); }

std::string ConcatWebmScriptText() { return CrLfLines(ConcatLines()); }

void WriteWebmScripts(HWND window, int sizeIndex) {
  const std::wstring toWebm = sourceFolder + L"$toWebM.cmd";
  const std::wstring concat = sourceFolder + L"$concatWebM.cmd";
  bool written = WriteLinesFile(toWebm, ToWebmLines(sizeIndex), false);
  // Chosen before the second write: if the first one worked, only the second can still fail. The
  // && below skips the second write after a failed first, so the name shown always matches the
  // error. A first script already written stays in the folder.
  const std::wstring& failed = written ? concat : toWebm;
  written = written && WriteLinesFile(concat, ConcatLines(), false);
  // Read directly after the writes, before building strings or showing a message can replace the
  // code. After success the value is not used.
  const DWORD error = GetLastError();
  const std::wstring caption = L"WebM/Opus-Converter";
  if (!written) {
    // Saying "created" for scripts that are not there would mislead.
    std::wstring text = UiText(TextId::WebmScriptsFailed);
    text += L"\r\n\r\n" + failed.substr(0, kShownPathLimit) + L"\r\n\r\nLast System Error:\r\n" +
            SystemErrorText(error);
    ShowMessage(window, text, caption, nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  std::wstring text = L"WebM/Opus-Converter CMDs\r\n\r\n";
  text += concat.substr(0, kShownPathLimit);
  text += L"\r\n... $toWebM.cmd\r\n";
  text += UiText(TextId::WebmScriptsCreated);
  ShowMessage(window, text, caption, nullptr, MB_OK | MB_ICONINFORMATION);
}
