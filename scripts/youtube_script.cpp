/*
 * Builds a batch script that downloads a video with yt-dlp into a given folder, and runs it in a
 * console. WriteYouTubeScript passes the shared sourceFolder and programFolder to YouTubeLines,
 * writes YD.cmd into tempFolder and starts it; YouTubeScriptText returns the lines for any two
 * folders as text and starts nothing. Within the script, the downloader is fetched only if it is
 * not there yet; then the URL is asked for, the target folder entered and the download started.
 */
#include "scripts/youtube_script.h"

#include <vector>

#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/console_runner.h"
#include "scripts/script_file.h"

namespace {

// The file names are appended directly, so the closing slash has to stay.
const char kRelease[] = "https://github.com/yt-dlp/yt-dlp/releases/latest/download/";

// Paths are only ever used in double quotes and never inside a ( ) block,
// where a ")" of a folder name would end the block. The downloader is
// fetched under a name of its own, checked against the SHA-256 list of the
// same release and only then moved into place; any failure ends the script
// (EXIT, which also ends it from inside CALL :DL).
std::vector<std::string> YouTubeLines(const std::wstring& targetFolder,
                                      const std::wstring& programFolder) {
  const std::string downloadTarget = BatchLiteral(WideToUtf8(targetFolder));
  const std::string besideProgram = BatchLiteral(WideToUtf8(programFolder)) + "FFmpeg.exe";
  // Serves both the program and its hash list. certutil prints a heading before the hash, hence
  // skip=1, and GOT keeps only the first line after it. Spaces are then removed, so "ab cd"
  // compares as "abcd". WANT is the first field of the list line whose second field is exactly
  // yt-dlp_x86.exe. If either stays empty, the script goes to :DL_FAILED.
  const std::string release = kRelease;
  // TARGET is set twice and the second, the given folder, counts. Its closing backslash plus "."
  // lets %%~fT produce the form that %CD% has: D:\Videos\. becomes D:\Videos, while D:\. stays
  // D:\. If CD failed, the two differ and :NO_TARGET ends the run before anything lands in another
  // folder. RESULT is taken right after the download, as PAUSE and COLOR may change ERRORLEVEL.
  return {
      "@ECHO OFF",
      "chcp 65001 >NUL",
      ":: :::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::: ::",
      ":: tavix - FFmpeg GUI (youtube-dl Helper), by Orvane              ::",
      ":: :::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::: ::",
      "COLOR F1",
      "MODE CON: COLS=128 LINES=40",
      "SET ECHOLINE=ECHO  -=-=-=-=-=-=-",
      "SET TITLE=YouTube-DL",
      "SET \"FFMPEG=%ProgramW6432%\\Orvane\\tavix\\FFmpeg.exe\"",
      // Not installed: the FFmpeg.exe that tavix itself uses.
      "IF NOT EXIST \"%FFMPEG%\" SET \"FFMPEG=" + besideProgram + "\"",
      "SET \"DENO_CHECK=deno.exe\"",
      "SET \"TARGET=%USERPROFILE%\\Desktop\\YouTube-DL\"",
      "SET \"TARGET=" + downloadTarget + "\"",
      "TITLE %TITLE%",
      "ECHO.",
      "ECHO   %TITLE%  -^> \"%TARGET%\"",
      "%ECHOLINE%",
      "ECHO.",
      "SET \"YD=%USERPROFILE%\\youtube-dl\\youtube-dl.exe\"",
      "IF EXIST \"%YD%\" GOTO HAVE_YD",
      UiTextAnsi(AnsiTextId::YoutubeDownloading),
      "call :DL",
      "COLOR F1",
      "CLS",
      "ECHO.",
      "ECHO   %TITLE%  -^> \"%TARGET%\"",
      "%ECHOLINE%",
      "ECHO.",
      ":HAVE_YD",
      "where %DENO_CHECK% >nul 2>nul",
      "if %errorlevel%  neq 0 (",
      "  winget install -e --id DenoLand.Deno --scope user --accept-package-agreements "
      "--accept-source-agreements",
      "ECHO.",
      "COLOR F1",
      ")",
      "",
      "set URL=",
      UiTextAnsi(AnsiTextId::YoutubeEnterUrl),
      "if \"%URL%\" LEQ \"\" EXIT",
      "ECHO.",
      "COLOR 07",
      "MD \"%TARGET%\" 2>NUL",
      "CD /D \"%TARGET%\"",
      "FOR %%T IN (\"%TARGET%.\") DO SET \"TARGET_FULL=%%~fT\"",
      "IF /I NOT \"%CD%\"==\"%TARGET_FULL%\" GOTO NO_TARGET",
      "SET FORMAT=mp4",
      "\"%YD%\" -f \"bestvideo+bestaudio\" --merge-output-format %FORMAT% --geo-bypass --write-subs "
      "--sub-format=\"vtt,srt\" --sub-langs \"de,en,fr,es\" --embed-subs --embed-chapters "
      "--ffmpeg-location \"%ffmpeg%\" --sleep-interval 5 --max-sleep-interval 15 --user-agent "
      "\"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
      "Chrome/154.0.0.0 Safari/537.36\" \"%URL%\"",
      "SET \"RESULT=%ERRORLEVEL%\"",
      "COLOR F1",
      "ECHO.",
      "PAUSE",
      "IF NOT \"%RESULT%\"==\"0\" EXIT 1",
      "EXIT 0",
      ":NO_TARGET",
      "ECHO.",
      "PAUSE",
      "EXIT 1",
      ":: --- Download yt-dlp_x86.exe (youtube-dl.exe) ---",
      ":DL",
      "SETLOCAL",
      "COLOR 17",
      "MD \"%USERPROFILE%\\youtube-dl\" 2>NUL",
      ":: Original (defunct...)",
      ":: powershell -Command \"(New-Object Net.WebClient).DownloadFile("
      "'https://yt-dl.org/downloads/latest/youtube-dl.exe', "
      "'%USERPROFILE%\\youtube-dl\\youtube-dl.exe')\"",
      ":: New Fork...",
      "SET \"YD_NEW=%USERPROFILE%\\youtube-dl\\yt-dlp_x86.exe.download\"",
      "SET \"YD_SUMS=%USERPROFILE%\\youtube-dl\\SHA2-256SUMS.download\"",
      "SET \"YD_HASH=%USERPROFILE%\\youtube-dl\\yt-dlp_x86.exe.sha256\"",
      "DEL \"%YD_NEW%\" \"%YD_SUMS%\" \"%YD_HASH%\" 2>NUL",
      "powershell  -NoProfile -ExecutionPolicy Bypass -Command \"[Net.ServicePointManager]::"
      "SecurityProtocol=[Net.SecurityProtocolType]::Tls12; $web=New-Object Net.WebClient; "
      "$web.DownloadFile('" + release + "yt-dlp_x86.exe',$env:YD_NEW); "
      "$web.DownloadFile('" + release + "SHA2-256SUMS',$env:YD_SUMS)\"",
      "IF ERRORLEVEL 1 GOTO DL_FAILED",
      "IF NOT EXIST \"%YD_NEW%\" GOTO DL_FAILED",
      "IF NOT EXIST \"%YD_SUMS%\" GOTO DL_FAILED",
      "certutil -hashfile \"%YD_NEW%\" SHA256 > \"%YD_HASH%\"",
      "IF ERRORLEVEL 1 GOTO DL_FAILED",
      "SET \"GOT=\"",
      "SET \"WANT=\"",
      "for /f \"usebackq skip=1 delims=\" %%h in (\"%YD_HASH%\") do if not defined GOT set \"GOT=%%h\"",
      "for /f \"usebackq tokens=1,2\" %%a in (\"%YD_SUMS%\") do if /i \"%%b\"==\"yt-dlp_x86.exe\" "
      "set \"WANT=%%a\"",
      "IF NOT DEFINED GOT GOTO DL_FAILED",
      "IF NOT DEFINED WANT GOTO DL_FAILED",
      "SET \"GOT=%GOT: =%\"",
      "IF /I NOT \"%GOT%\"==\"%WANT%\" GOTO DL_FAILED",
      "MOVE /Y \"%YD_NEW%\" \"%YD%\" >NUL",
      "IF EXIST \"%YD_NEW%\" GOTO DL_FAILED",
      "IF NOT EXIST \"%YD%\" GOTO DL_FAILED",
      "DEL \"%YD_SUMS%\" \"%YD_HASH%\" 2>NUL",
      "ENDLOCAL",
      "goto :EOF",
      ":DL_FAILED",
      "DEL \"%YD_NEW%\" \"%YD_SUMS%\" \"%YD_HASH%\" 2>NUL",
      "COLOR F4",
      "ECHO.",
      UiTextAnsi(AnsiTextId::YoutubeNotVerified),
      "ECHO.",
      "PAUSE",
      "EXIT 1",
  };
}

}  // namespace

std::string YouTubeScriptText(const std::wstring& targetFolder,
                              const std::wstring& programFolder) {
  return CrLfLines(YouTubeLines(targetFolder, programFolder));
}

int WriteYouTubeScript(HWND window) {
  const std::wstring script = tempFolder + L"YD.cmd";
  if (!WriteLinesFile(script, YouTubeLines(sourceFolder, programFolder), false)) return -1;
  // The system's own cmd.exe; /S keeps the quotes around a path holding
  // "&" or "(" (a user name may), /D leaves AutoRun commands out.
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  // GetSystemDirectoryW returns 0 on failure and the needed size when the buffer is too small, so
  // only a length between the two limits means a filled path. Otherwise the bare name is left to
  // the system's search.
  const std::wstring interpreter =
      (length > 0 && length < MAX_PATH ? std::wstring(system) + L"\\" : std::wstring()) +
      L"cmd.exe";
  // With /S, cmd.exe strips just the outermost pair of quotes: ""C:\A&B\YD.cmd"" leaves
  // "C:\A&B\YD.cmd", still quoted.
  return RunConsoleJob(window, L"\"" + interpreter + L"\" /D /S /C \"\"" + script + L"\"\"",
                       L"YouTube-Download", 0x2F, SW_SHOWNORMAL);
}
