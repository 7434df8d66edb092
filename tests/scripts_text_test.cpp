// The helper scripts' texts, byte for byte: both languages, every size of
// the size list, and folder names that cmd.exe would otherwise take apart.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/files.h"
#include "core/state.h"
#include "scripts/script_file.h"
#include "scripts/webm_scripts.h"
#include "scripts/youtube_script.h"
#include "support/paths.h"
#include "support/text_lines.h"

namespace {

// Splits a script text at each CR LF and leaves the terminators out, so "a\r\n\r\nb\r\n" gives
// "a", "" and "b". An empty text gives no lines. Text after the last CR LF fails the running test
// and is not returned, so a script has to end with a line end. The tests that swap one line by its
// index depend on blank lines being kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    EXPECT_NE(std::string::npos, end) << "a line without CR LF";
    // EXPECT_NE records the failure but carries on, so the loop has to stop here. With end at
    // npos, end + 2 would wrap round to 1, and the search would start over near the front of the
    // text without end.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The text with each line of a pair put in place of the other (each must be
// there once).
using Changes = std::vector<std::pair<std::string, std::string>>;
// Applies the pairs in order, each to the result of the one before, so a later pair can also match
// text that an earlier one put in. The text is taken by value, which leaves the caller's copy
// alone. The checks are EXPECT and not ASSERT because a fatal assertion can only stand in a
// function returning void.
std::string Changed(std::string text, const Changes& changes) {
  for (const auto& [from, to] : changes) {
    const size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    // The first and the last match are at the same place only if there is one match. Where the
    // text is missing both searches give npos and this check passes, so the check before it
    // reports that case.
    EXPECT_EQ(text.rfind(from), at) << from;
    // std::string::replace throws std::out_of_range for npos. Skipping the pair lets the
    // comparison in the caller still run and show the whole difference.
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// Counts its own copy of times down, so zero or a negative number gives an empty string. It
// repeats bytes, not characters: the two-byte UTF-8 form of one letter, repeated 300 times, is 600
// bytes.
std::string Repeat(const std::string& text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

// uiGerman is a global that chooses the language of the script texts. Each test in this fixture
// sets it before it asks for a text. The fixture keeps the earlier value and puts it back, also
// after a failed assertion, so the language does not leak into other tests of the same program.
class ScriptTexts : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = uiGerman; }
  void TearDown() override { uiGerman = saved_; }
  bool saved_ = false;
};

// The expected text starts right after the opening parenthesis, so there is no blank first line,
// and the line break before the closing delimiter is the end of the last line. Where a variable is
// set several times in a row, the last SET that is not commented out wins: AUDIOBR ends as 64k. In
// a batch file cmd.exe turns each "%%" into one "%", so %%%%Startup reaches REG as %%Startup. A
// raw literal holds bare line feeds, which is why the tests pass it through Crlf before comparing.
const char kToWebmEnglish[] = R"cmd(@ECHO OFF
:: ::::::::::::::::::::::::::::::::::::::::::::::::::
:: Transcode Video/Audio to WebM/Opus using FFmpeg ::
:: tavix - FFmpeg GUI, by Orvane                   ::
:: ::::::::::::::::::::::::::::::::::::::::::::::::::
SETLOCAL
CHCP 1252
MODE CON: COLS=144 LINES=25
SET "SOURCE=%~f1"
SET "SOURCEDIR=%~dp0"
CD /D "%~dp0"

:: ::: ADAPT FFMPEG ARGUMENTS AS NEEDED :::::::::::::
:: ::::::::::::::::::::::::::::::::::::::::::::::::::

:: SET TRADITIONAL TERMINAL
REG ADD "HKEY_CURRENT_USER\Console\%%%%Startup" /v "DelegationConsole" /t REG_SZ /d "{B23D10C0-E52E-411E-9D5B-C09FDF709C7D}" /f /reg:64 >NUL
REG ADD "HKEY_CURRENT_USER\Console\%%%%Startup" /v "DelegationTerminal" /t REG_SZ /d "{B23D10C0-E52E-411E-9D5B-C09FDF709C7D}" /f /reg:64 >NUL


:: CROP TV-LOGO & PAD 4:3 -> 16:9 (HD720)
SET VIDEOSIZE=-vf "scale=1280:720,crop=936:720:148:0,pad=width=1280:height=720:x=148:y=0:color=black"
SET VIDEOSIZE=-vf "scale=1280:720,crop=960:720:160:0,pad=width=1280:height=720:x=160:y=0:color=black"

:: CROP TV-LOGO & PAD 4:3 -> 16:9 (HD1080)
SET VIDEOSIZE=-vf "scale=1920:1080,crop=1400:1080:220:0,pad=width=1920:height=1080:x=220:y=0:color=black"
SET VIDEOSIZE=-vf "scale=1920:1080,crop=1440:1080:240:0,pad=width=1920:height=1080:x=240:y=0:color=black"

:: CINEMASCOPE
SET VIDEOSIZE=-vf "crop=1920:800:0:140"
SET VIDEOSIZE=-vf "crop=1280:544:0:88"
SET VIDEOSIZE=-vf "crop=1920:800:0:140,scale=1280:544"

:: AUTO-SCALE
SET VIDEOSIZE=-vf "scale=1920:-1"
SET VIDEOSIZE=-vf "scale=1600:-1"
SET VIDEOSIZE=-vf "scale=1280:-1"
SET VIDEOSIZE=-vf "scale=-1:680"

:: 16:9 SIZES
SET VIDEOSIZE=-s 1280:720
SET VIDEOSIZE=-s 1024:576
SET VIDEOSIZE=-s hd720
SET VIDEOSIZE=

SET FRAMERATE=-r 25
SET FRAMERATE=

SET VIDEOBR=-crf 25
SET VIDEOBR=-crf 28
SET VIDEOBR=-crf 30
SET VIDEOBR=

SET AUDIOBR=96k
SET AUDIOBR=64k
:: ::::::::::::::::::::::::::::::::::::::::::::::::::

IF "%~1"=="" SET "SOURCE=C:\1\Test.mp4"
SET ECHOLINE=ECHO  -=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-
SET NAME=Transcode to WebM^/Opus with FFmpeg
SET "FFMPEG=%ProgramFiles%\Orvane\tavix\ffmpeg.exe"
SET "TARGET=%SOURCE%.WebM"
TITLE %NAME%
ECHO.
ECHO   %NAME%
%ECHOLINE%
ECHO.
ECHO   SOURCE = "%SOURCEDIR%*.mp4"  *.mp3, *.m4a, *.wav, *.mkv
ECHO   TARGET = "%SOURCEDIR%*.webm, *.opus"
ECHO.
ECHO   Beliebige Taste, um zu beginnen . . .
PAUSE >NUL
ECHO.

:: --- TRANSCODE AUDIOS TO OPUS -----------------------------
for %%A IN (*.m4a) DO MD opus 2>nul & title Transcoding "%%A" & "%FFMPEG%" -y -i "%%A" -c:a libopus -b:a %AUDIOBR% -compression_level 10 "opus\%%~nA.opus"
for %%A IN (*.mp3) DO MD opus 2>nul & title Transcoding "%%A" & "%FFMPEG%" -y -i "%%A" -c:a libopus -b:a %AUDIOBR% -compression_level 10 "opus\%%~nA.opus"
for %%A IN (*.wav) DO MD opus 2>nul & title Transcoding "%%A" & "%FFMPEG%" -y -i "%%A" -c:a libopus -b:a %AUDIOBR% -compression_level 10 "opus\%%~nA.opus"

:: --- TRANSCODE VIDEOS TO WEBM -----------------------------
for %%A IN (*.mkv) DO MD WebM 2>nul & title Transcoding "%%A" & "%FFMPEG%" -y -analyzeduration 100M -probesize 50M -i "%%A" -c:v libvpx-vp9 %VIDEOBR% %VIDEOSIZE% %FRAMERATE% -b:v 0 -tile-columns 2 -row-mt 1 -map 0:v -map 0:a? -map 0:s? -c:a libopus -b:a %AUDIOBR% -c:s webvtt -threads 8 -ignore_unknown "WebM\%%~nA.webm"
for %%A IN (*.mp4) DO MD WebM 2>nul & title Transcoding "%%A" & "%FFMPEG%" -y -analyzeduration 100M -probesize 50M -i "%%A" -c:v libvpx-vp9 %VIDEOBR% %VIDEOSIZE% %FRAMERATE% -b:v 0 -tile-columns 2 -row-mt 1 -map 0:v -map 0:a? -map 0:s? -c:a libopus -b:a %AUDIOBR% -c:s webvtt -threads 8 -ignore_unknown "WebM\%%~nA.webm"
:: for %%A IN (*.ts)  DO MD WebM 2>nul & title Transcoding "%%A" & "%FFMPEG%" -y -analyzeduration 100M -probesize 50M -i "%%A" -c:v libvpx-vp9 %VIDEOBR% %VIDEOSIZE% %FRAMERATE% -b:v 0 -tile-columns 2 -row-mt 1 -map 0:v -map 0:a? -map 0:s? -c:a libopus -b:a %AUDIOBR% -c:s webvtt -threads 8 -ignore_unknown "WebM\%%~nA.webm"
:: for %%A IN (*.mpg) DO MD WebM 2>nul & title Transcoding "%%A" & "%FFMPEG%" -y -analyzeduration 100M -probesize 50M -i "%%A" -c:v libvpx-vp9 %VIDEOBR% %VIDEOSIZE% %FRAMERATE% -b:v 0 -tile-columns 2 -row-mt 1 -map 0:v -map 0:a? -map 0:s? -c:a libopus -b:a %AUDIOBR% -c:s webvtt -threads 8 -ignore_unknown "WebM\%%~nA.webm"

:: --- CONVERT MKV VIDEOS TO WEBM (VP90/Opus) ---------------
:: for %%A IN (*.mkv) DO MD WebM 2>nul & title Converting "%%A" & "%FFMPEG%" -y -i "%%A" -map 0:v -c:v copy -map 0:a? -c:a copy -map 0:s? "WebM\%%~nA.webm"

:: --- TRANSCODE MKV VIDEOS TO MKV (VP90/Opus/SRT) -----------
:: for %%A IN (*.mkv) DO MD MKV 2>nul & title Transcoding "%%A" & "%FFMPEG%" -y -analyzeduration 100M -probesize 50M -i "%%A" -c:v libvpx-vp9 %VIDEOBR% %VIDEOSIZE% %FRAMERATE% -b:v 0 -tile-columns 2 -row-mt 1 -map 0:v -map 0:a? -map 0:s? -c:a libopus -b:a %AUDIOBR% -c:s copy -threads 8 -ignore_unknown "MKV\_%%~nA.mkv"

:: --- EXTRACT SUBTTITLE 1 AS SRT & VTT ---------------------
:: for %%A IN (*.mkv) DO title Extracting SRT "%%A" & "%FFMPEG%" -y -i "%%A" -c:s:0 srt "%%~nA.1.srt" & "%FFMPEG%" -y -i "%%A" -c:s:0 webvtt "%%~nA.1.vtt"
:: for %%A IN (*.mp4) DO title Extracting SRT "%%A" & "%FFMPEG%" -y -i "%%A" -c:s:0 srt "%%~nA.1.srt"   & "%FFMPEG%" -y -i "%%A" -c:s:0 webvtt "%%~nA.1.vtt"

:: --- TRANSCODE LOSSLESS (FFV1/FLAC) -----------------------
:: for %%A IN (*.mp4) DO MD Lossless 2>nul & title Loassless Transcoding "%%A" & "%FFMPEG%" -y -analyzeduration 100M -probesize 50M -i "%%A" -c:v ffv1 %VIDEOBR% %VIDEOSIZE% %FRAMERATE% -map 0:v -map 0:a? -map 0:s? -c:a flac -c:s srt -threads 8 -ignore_unknown "Lossless\%%~nA.mkv"
:: for %%A IN (*.mkv) DO MD Lossless 2>nul & title Loassless Transcoding "%%A" & "%FFMPEG%" -y -analyzeduration 100M -probesize 50M -i "%%A" -c:v ffv1 %VIDEOBR% %VIDEOSIZE% %FRAMERATE% -map 0:v -map 0:a? -map 0:s? -c:a flac -c:s srt -threads 8 -ignore_unknown "Lossless\%%~nA.mkv"

:: --- SPEECH TO SRT USING WHISPER --------------------------
:: for %%A IN (*.mp3) DO title WHISPER "%%A" TO SRT & WHISPER "%%A" --language French --model medium --output_format srt
:: for %%A IN (*.m4a) DO title WHISPER "%%A" TO SRT & WHISPER "%%A" --language German --model medium --output_format srt
:: for %%A IN (*.mp4) DO title WHISPER "%%A" TO SRT & WHISPER "%%A" --language English --model medium --output_format srt
:: for %%A IN (*.mkv) DO title WHISPER "%%A" TO SRT & WHISPER "%%A" --language English --model medium --output_format srt

ECHO.
ECHO   %NAME%
%ECHOLINE%
ECHO.
ECHO   This window will close automatically in 3 seconds . . .
ping -n 3 localhost >NUL
ENDLOCAL
:: shutdown /s /t 15 /c "tavix - FFmpeg GUI: all jobs have been executed."
)cmd";

// This script writes a list file for FFmpeg's concat demuxer. The loop calls :ENTRY for each name
// because %ENTRY% inside the loop body would be expanded once, before the first pass. :ENTRY
// leaves out the output file, so a second run does not join the earlier result to itself, and it
// turns it's.webm into it'\''s.webm to keep the quoted name whole. "eol=|" uses a character that
// no file name can hold, so names starting with ";" are kept. RESULT is taken straight after
// FFmpeg, before the DEL commands can change ERRORLEVEL.
const char kConcatEnglish[] = R"cmd(@ECHO OFF
:: ::::::::::::::::::::::::::::::::::::::
:: Concate similar Videos using FFmpeg ::
::    CAUTION: ANSI-Filenames only     ::
:: tavix - FFmpeg GUI, by Orvane       ::
:: ::::::::::::::::::::::::::::::::::::::
SETLOCAL
CHCP 1252
MODE CON: COLS=144 LINES=25
SET "FFMPEG=%ProgramFiles%\Orvane\tavix\ffmpeg.exe"
CD /D "%~dp0"
SET ECHOLINE=ECHO  -=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-
SET "FILES=*.webm"
SET "OUTPUT=ConcatOutput.webm"
:: SET "FILES=*.mp4"
:: SET "OUTPUT=ConcatOutput.mp4"
:NEWLIST
SET "LIST=%TEMP%\concatWebM-%RANDOM%-%RANDOM%"
IF EXIST "%LIST%-files.txt" GOTO NEWLIST
IF EXIST "%LIST%-concat.txt" GOTO NEWLIST
dir /b /a-d /on %FILES% > "%LIST%-files.txt"
TYPE NUL > "%LIST%-concat.txt"
for /f "usebackq eol=| delims=" %%i in ("%LIST%-files.txt") do (SET "ENTRY=%%~fi" & SET "ENTRYNAME=%%~nxi" & CALL :ENTRY)
"%FFMPEG%" -y -f concat -safe 0 -i "%LIST%-concat.txt" -c copy "%OUTPUT%"
SET "RESULT=%ERRORLEVEL%"
del "%LIST%-files.txt"
del "%LIST%-concat.txt"
IF NOT "%RESULT%"=="0" GOTO FAILED
echo Done^: %OUTPUT%
%ECHOLINE%
ECHO.
ECHO   This window will close automatically in 3 seconds . . .
ping -n 3 localhost >NUL
ENDLOCAL
EXIT /B 0

:FAILED
echo FAILED^: %OUTPUT% - FFmpeg exit code %RESULT%
%ECHOLINE%
ECHO.
PAUSE
ENDLOCAL
EXIT /B 1

:ENTRY
IF /I "%ENTRYNAME%"=="%OUTPUT%" GOTO :EOF
SET "ENTRY=%ENTRY:'='\''%"
>> "%LIST%-concat.txt" <NUL SET /P "=file '%ENTRY%'"
>> "%LIST%-concat.txt" ECHO.
GOTO :EOF
)cmd";

// Where the YouTube script's tavix.exe lies in these cases.
const wchar_t kProgramFolder[] = L"C:\\Tools\\tavix\\";

// The tests below replace lines of this text by index, counted from 0: 9 and 10 set FFMPEG, 13
// sets TARGET. A line added above them shifts those numbers. The prompt "set /p URL=" ends in a
// space that belongs to the text, so an editor that strips trailing spaces breaks the comparison.
// In :DL the new program keeps its .download name until its SHA-256 equals the entry in the sums
// file, and only then is it moved to the name that gets run. After CD the script compares "%CD%"
// with the full target path and leaves with 1 if they differ, so nothing is downloaded into
// another folder.
const char kYouTubeEnglish[] = R"cmd(@ECHO OFF
chcp 65001 >NUL
:: :::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::: ::
:: tavix - FFmpeg GUI (youtube-dl Helper), by Orvane              ::
:: :::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::: ::
COLOR F1
MODE CON: COLS=128 LINES=40
SET ECHOLINE=ECHO  -=-=-=-=-=-=-
SET TITLE=YouTube-DL
SET "FFMPEG=%ProgramW6432%\Orvane\tavix\FFmpeg.exe"
IF NOT EXIST "%FFMPEG%" SET "FFMPEG=C:\Tools\tavix\FFmpeg.exe"
SET "DENO_CHECK=deno.exe"
SET "TARGET=%USERPROFILE%\Desktop\YouTube-DL"
SET "TARGET=D:\Videos\"
TITLE %TITLE%
ECHO.
ECHO   %TITLE%  -^> "%TARGET%"
%ECHOLINE%
ECHO.
SET "YD=%USERPROFILE%\youtube-dl\youtube-dl.exe"
IF EXIST "%YD%" GOTO HAVE_YD
ECHO   Downloading  YouTube-dl.exe - be patient . . .
call :DL
COLOR F1
CLS
ECHO.
ECHO   %TITLE%  -^> "%TARGET%"
%ECHOLINE%
ECHO.
:HAVE_YD
where %DENO_CHECK% >nul 2>nul
if %errorlevel%  neq 0 (
  winget install -e --id DenoLand.Deno --scope user --accept-package-agreements --accept-source-agreements
ECHO.
COLOR F1
)

set URL=
set /p URL=Enter YouTube-URL (-U = Update) : 
if "%URL%" LEQ "" EXIT
ECHO.
COLOR 07
MD "%TARGET%" 2>NUL
CD /D "%TARGET%"
FOR %%T IN ("%TARGET%.") DO SET "TARGET_FULL=%%~fT"
IF /I NOT "%CD%"=="%TARGET_FULL%" GOTO NO_TARGET
SET FORMAT=mp4
"%YD%" -f "bestvideo+bestaudio" --merge-output-format %FORMAT% --geo-bypass --write-subs --sub-format="vtt,srt" --sub-langs "de,en,fr,es" --embed-subs --embed-chapters --ffmpeg-location "%ffmpeg%" --sleep-interval 5 --max-sleep-interval 15 --user-agent "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/154.0.0.0 Safari/537.36" "%URL%"
SET "RESULT=%ERRORLEVEL%"
COLOR F1
ECHO.
PAUSE
IF NOT "%RESULT%"=="0" EXIT 1
EXIT 0
:NO_TARGET
ECHO.
PAUSE
EXIT 1
:: --- Download yt-dlp_x86.exe (youtube-dl.exe) ---
:DL
SETLOCAL
COLOR 17
MD "%USERPROFILE%\youtube-dl" 2>NUL
:: Original (defunct...)
:: powershell -Command "(New-Object Net.WebClient).DownloadFile('https://yt-dl.org/downloads/latest/youtube-dl.exe', '%USERPROFILE%\youtube-dl\youtube-dl.exe')"
:: New Fork...
SET "YD_NEW=%USERPROFILE%\youtube-dl\yt-dlp_x86.exe.download"
SET "YD_SUMS=%USERPROFILE%\youtube-dl\SHA2-256SUMS.download"
SET "YD_HASH=%USERPROFILE%\youtube-dl\yt-dlp_x86.exe.sha256"
DEL "%YD_NEW%" "%YD_SUMS%" "%YD_HASH%" 2>NUL
powershell  -NoProfile -ExecutionPolicy Bypass -Command "[Net.ServicePointManager]::SecurityProtocol=[Net.SecurityProtocolType]::Tls12; $web=New-Object Net.WebClient; $web.DownloadFile('https://github.com/yt-dlp/yt-dlp/releases/latest/download/yt-dlp_x86.exe',$env:YD_NEW); $web.DownloadFile('https://github.com/yt-dlp/yt-dlp/releases/latest/download/SHA2-256SUMS',$env:YD_SUMS)"
IF ERRORLEVEL 1 GOTO DL_FAILED
IF NOT EXIST "%YD_NEW%" GOTO DL_FAILED
IF NOT EXIST "%YD_SUMS%" GOTO DL_FAILED
certutil -hashfile "%YD_NEW%" SHA256 > "%YD_HASH%"
IF ERRORLEVEL 1 GOTO DL_FAILED
SET "GOT="
SET "WANT="
for /f "usebackq skip=1 delims=" %%h in ("%YD_HASH%") do if not defined GOT set "GOT=%%h"
for /f "usebackq tokens=1,2" %%a in ("%YD_SUMS%") do if /i "%%b"=="yt-dlp_x86.exe" set "WANT=%%a"
IF NOT DEFINED GOT GOTO DL_FAILED
IF NOT DEFINED WANT GOTO DL_FAILED
SET "GOT=%GOT: =%"
IF /I NOT "%GOT%"=="%WANT%" GOTO DL_FAILED
MOVE /Y "%YD_NEW%" "%YD%" >NUL
IF EXIST "%YD_NEW%" GOTO DL_FAILED
IF NOT EXIST "%YD%" GOTO DL_FAILED
DEL "%YD_SUMS%" "%YD_HASH%" 2>NUL
ENDLOCAL
goto :EOF
:DL_FAILED
DEL "%YD_NEW%" "%YD_SUMS%" "%YD_HASH%" 2>NUL
COLOR F4
ECHO.
ECHO   yt-dlp_x86.exe could not be downloaded and verified (SHA-256): nothing is run.
ECHO.
PAUSE
EXIT 1
)cmd";

TEST_F(ScriptTexts, ToWebmIsExactInEnglish) {
  uiGerman = false;
  // Index 4 is the hd720 entry of the size list, the size written in the expected text. Another
  // index would change that one line.
  EXPECT_EQ(Crlf(kToWebmEnglish), ToWebmScriptText(4));
}

// Indexes 0 to 5 name a size. The values just outside the list, -1 and 7, leave the setting empty,
// while 6 gives a single space after the equals sign, which an exact comparison tells apart from
// empty.
TEST_F(ScriptTexts, ToWebmSizeLineFollowsTheSizeList) {
  uiGerman = false;
  const struct {
    int index;
    const char* line;
  } cases[] = {
      {-1, "SET VIDEOSIZE="},           {0, "SET VIDEOSIZE=-s 320:180"},
      {1, "SET VIDEOSIZE=-s 640:360"},  {2, "SET VIDEOSIZE=-s hd480"},
      {3, "SET VIDEOSIZE=-s 1024:576"}, {4, "SET VIDEOSIZE=-s hd720"},
      {5, "SET VIDEOSIZE=-s hd1080"},   {6, "SET VIDEOSIZE= "},
      {7, "SET VIDEOSIZE="},
  };
  for (const auto& c : cases) {
    // The CR LF on both sides makes the pair match a whole line, and the replacement puts both
    // back so that the neighbouring lines stay separate. Everything else must equal the base text,
    // so a size index that changed a second line would fail too. For index 4 the line is replaced
    // by itself.
    EXPECT_EQ(Changed(Crlf(kToWebmEnglish),
                      {{"\r\nSET VIDEOSIZE=-s hd720\r\n", std::string("\r\n") + c.line + "\r\n"}}),
              ToWebmScriptText(c.index))
        << "size index " << c.index;
  }
}

TEST_F(ScriptTexts, ToWebmInGermanDiffersInItsFiveTexts) {
  uiGerman = true;
  // \xDF and \xFC are single Windows-1252 bytes, in keeping with the script's CHCP 1252; UTF-8
  // here would show wrong letters in the console. A hex escape in C++ takes every hex digit that
  // follows, which works here because "t" and "h" are not hex digits. Before a letter from a to f
  // the literal would have to be split. The name needs one pair only, since the title and both
  // headings read it through %NAME%.
  const Changes german = {
      {"SET NAME=Transcode to WebM^/Opus with FFmpeg",
       "SET NAME=Nach WebM^/Opus transcodieren mit FFmpeg"},
      {"ECHO   SOURCE = \"%SOURCEDIR%*.mp4\"  *.mp3, *.m4a, *.wav, *.mkv",
       "ECHO   QUELLE = \"%SOURCEDIR%*.mp4\"  *.mp3, *.m4a, *.wav, *.mkv"},
      {"ECHO   TARGET = \"%SOURCEDIR%*.webm, *.opus\"", "ECHO   ZIEL   = \"%SOURCEDIR%*.webm, *.opus\""},
      {"ECHO   This window will close automatically in 3 seconds . . .",
       "ECHO   Dieses Fenster schlie\xDFt sich automatisch in 3 Sekunden . . ."},
      {":: shutdown /s /t 15 /c \"tavix - FFmpeg GUI: all jobs have been executed.\"",
       ":: shutdown /s /t 15 /c \"tavix - FFmpeg GUI: Alle Aufgaben wurden ausgef\xFChrt.\""},
  };
  EXPECT_EQ(Changed(Crlf(kToWebmEnglish), german), ToWebmScriptText(4));
}

// Both languages go through the same call without arguments, so the text has to follow uiGerman at
// the time of the call and must not be kept from the first one. Only the closing message differs;
// the "Done" and "FAILED" lines are the same in both.
TEST_F(ScriptTexts, ConcatIsExactInBothLanguages) {
  uiGerman = false;
  EXPECT_EQ(Crlf(kConcatEnglish), ConcatWebmScriptText());
  uiGerman = true;
  EXPECT_EQ(Changed(Crlf(kConcatEnglish),
                    {{"ECHO   This window will close automatically in 3 seconds . . .",
                      "ECHO   Dieses Fenster schlie\xDFt sich automatisch in 3 Sekunden . . ."}}),
            ConcatWebmScriptText());
}

TEST_F(ScriptTexts, HeaderFramesClose) {
  uiGerman = false;
  // The size index, the folders and the language do not touch the header, so one text of each
  // script is enough.
  for (const std::string& text :
       {ToWebmScriptText(4), ConcatWebmScriptText(), YouTubeScriptText(L"D:\\Videos\\", kProgramFolder)}) {
    // Both searches below count on their line being there and have no end check of their own.
    // rfind with position 0 only tests whether the line begins with the frame.
    const std::vector<std::string> lines = Lines(text);
    // The frame starts on the second or third line; the contact line sits in it.
    size_t frame = 1;
    while (lines[frame].rfind(":: ::::", 0) != 0) ++frame;
    size_t contact = frame + 1;
    while (lines[contact].find("Orvane") == std::string::npos) ++contact;
    // A contact line as long as the frame, with "::" as its last two characters, puts the closing
    // edge in the same column. In the concat script both are 41 characters. A changed name in the
    // contact line therefore needs its padding adjusted.
    EXPECT_EQ(lines[frame].size(), lines[contact].size()) << lines[contact];
    EXPECT_EQ("::", lines[contact].substr(lines[contact].size() - 2));
  }
}

TEST_F(ScriptTexts, YouTubeIsExactInEnglish) {
  uiGerman = false;
  // Both folders are given with their final backslash. The download folder goes into the TARGET
  // line as it is, and FFmpeg.exe is added straight to the program folder, giving
  // C:\Tools\tavix\FFmpeg.exe.
  EXPECT_EQ(Crlf(kYouTubeEnglish), YouTubeScriptText(L"D:\\Videos\\", kProgramFolder));
}

TEST_F(ScriptTexts, YouTubeInGermanDiffersInItsThreeTexts) {
  uiGerman = true;
  // These texts are plain ASCII, so they read the same in any code page. The prompt's final space
  // stands on both sides of its pair; without it in the replacement the German text would not
  // match.
  const Changes german = {
      {"ECHO   Downloading  YouTube-dl.exe - be patient . . .",
       "ECHO   YouTube-dl.exe  wird heruntergeladen - etwas Geduld . . ."},
      {"set /p URL=Enter YouTube-URL (-U = Update) : ",
       "set /p URL=YouTube-URL eingeben (-U = Update) : "},
      {"ECHO   yt-dlp_x86.exe could not be downloaded and verified (SHA-256): nothing is run.",
       "ECHO   yt-dlp_x86.exe konnte nicht geladen und verifiziert werden (SHA-256): nichts wird "
       "gestartet."},
  };
  EXPECT_EQ(Changed(Crlf(kYouTubeEnglish), german), YouTubeScriptText(L"D:\\Videos\\", kProgramFolder));
}

// The download folder is the only text from outside: it stands in quotes and
// each "%" is doubled, so cmd.exe gives it back as it is.
TEST_F(ScriptTexts, YouTubeTargetLineKeepsEveryFolderName) {
  uiGerman = false;
  const struct {
    std::wstring folder;
    std::string line;
  } cases[] = {
      {L"D:\\Tom & Jerry\\", "SET \"TARGET=D:\\Tom & Jerry\\\""},
      {L"C:\\100% (x) !y ^z 'q'\\", "SET \"TARGET=C:\\100%% (x) !y ^z 'q'\\\""},
      {L"E:\\%USERPROFILE%\\a)b\\", "SET \"TARGET=E:\\%%USERPROFILE%%\\a)b\\\""},
      {L"F:\\", "SET \"TARGET=F:\\\""},
      {L"D:\\M\u00FCsik \u2605\\", "SET \"TARGET=D:\\M\xC3\xBCsik \xE2\x98\x85\\\""},
      {L"D:\\" + std::wstring(300, L'\u00E9') + L"\\",
       "SET \"TARGET=D:\\" + Repeat("\xC3\xA9", 300) + "\\\""},
  };
  const std::vector<std::string> plain = Lines(Crlf(kYouTubeEnglish));
  for (const auto& c : cases) {
    std::vector<std::string> expected = plain;
    // Index 13 is the second SET of TARGET. The one before it, with the desktop folder, stays as
    // it is and is overridden when the script runs. Comparing all lines also shows whether a
    // folder name spilled into another line.
    expected[13] = c.line;
    EXPECT_EQ(expected, Lines(YouTubeScriptText(c.folder, kProgramFolder))) << c.line;
  }
}

// A tavix that is not installed runs with the FFmpeg.exe of its own folder;
// that folder is written as literally as the download folder.
TEST_F(ScriptTexts, YouTubeFallsBackToTheProgramFolder) {
  uiGerman = false;
  const struct {
    std::wstring folder;
    std::string line;
  } cases[] = {
      {L"D:\\Tools & more (x86)\\tavix\\",
       "IF NOT EXIST \"%FFMPEG%\" SET \"FFMPEG=D:\\Tools & more (x86)\\tavix\\FFmpeg.exe\""},
      {L"E:\\100% !portable!\\",
       "IF NOT EXIST \"%FFMPEG%\" SET \"FFMPEG=E:\\100%% !portable!\\FFmpeg.exe\""},
      {L"F:\\", "IF NOT EXIST \"%FFMPEG%\" SET \"FFMPEG=F:\\FFmpeg.exe\""},
      {L"D:\\M\u00FCsik\\", "IF NOT EXIST \"%FFMPEG%\" SET \"FFMPEG=D:\\M\xC3\xBCsik\\FFmpeg.exe\""},
  };
  const std::vector<std::string> plain = Lines(Crlf(kYouTubeEnglish));
  // Pins the line just before the one that is replaced. If the script gains or loses a line above
  // it, the test stops here with a clear message instead of reporting a mismatch for each folder.
  ASSERT_EQ("SET \"FFMPEG=%ProgramW6432%\\Orvane\\tavix\\FFmpeg.exe\"", plain[9]);
  for (const auto& c : cases) {
    std::vector<std::string> expected = plain;
    expected[10] = c.line;
    EXPECT_EQ(expected, Lines(YouTubeScriptText(L"D:\\Videos\\", c.folder))) << c.line;
  }
}

// Percent signs are doubled one by one, without regard to pairs: "%%" becomes four, so that
// cmd.exe gives back the two that were there. For the same reason a text must go through
// BatchLiteral once only, as a second pass would double it again.
TEST(ScriptFile, BatchLiteralDoublesEveryPercent) {
  EXPECT_EQ("a%%b%%%%c", BatchLiteral("a%b%%c"));
  EXPECT_EQ("no percent & ^ !", BatchLiteral("no percent & ^ !"));
  EXPECT_EQ("", BatchLiteral(""));
}

TEST(ScriptFile, WritesTheLinesAndReplacesAnOlderFile) {
  const std::wstring path = FreshFolder(L"script_file") + L"s.cmd";
  // The older file is longer than the new text, 100 bytes against 25 (11 + 2 + 12 with the line
  // ends), so a write that did not cut the file would leave a tail of "x" behind.
  WriteFileBytes(path, std::string(100, 'x'));
  ASSERT_TRUE(WriteLinesFile(path, {"@ECHO OFF", "", "ECHO 100%%"}, false));
  // An empty entry becomes an empty line, and the last line gets its CR LF too. "%%" arrives
  // unchanged: the writer does no doubling, so callers have to apply BatchLiteral before they hand
  // the lines over.
  EXPECT_EQ("@ECHO OFF\r\n\r\nECHO 100%%\r\n", ReadFileBytes(path));
}

TEST(ScriptFile, AFileThatCannotBeMadeIsAFailure) {
  const std::wstring path = FreshFolder(L"script_file_missing") + L"no such folder\\s.cmd";
  EXPECT_FALSE(WriteLinesFile(path, {"@ECHO OFF"}, false));
  // The folder is missing, not just the file, so Windows reports the path error. GetLastError only
  // holds the code of the latest failure, so WriteLinesFile must not overwrite it while returning,
  // and no other API call should be put between these two checks. The cast avoids comparing a
  // signed constant with an unsigned DWORD.
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}

}  // namespace
