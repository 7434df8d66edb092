// The video folder's _START.cmd as the page writer must leave it, written
// out by hand (LF here; the file has CR LF).
#pragma once

// Expected bytes of the starter, which the page test compares after turning LF into CR LF, so even
// the blank after a bare "::" and the empty last line count. The raw string keeps quotes, brackets
// and backslashes as they stand. In the script, cmd expands %BROWSER% when it reads a whole
// bracketed block: with MSEDGE, taskkill still gets MSEDGE.EXE although SET has just changed the
// variable, and the START line after the block gets MSEDGE.EXE too. FIREFOX empties ALLOW, since
// those switches are Chrome's and Edge's. With no browser set, "" becomes START's window title and
// Windows picks the program.
inline constexpr char kStartScriptText[] = R"cmd(::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:: _START.cmd - Offline Video Page Starter
:: Created with tavix - FFmpeg GUI (by Orvane)
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
::
:: Lokale Untertitel-Wiedergabe -- / -- Local subtitle display
::   Chrome:  start with --allow-file-access-from-files
::   MsEdge:  edge://flags/#allow-insecure-localhost = Activated
::   Firefox: about:config security.fileuri.strict_origin_policy = false
::   Chrome (Linux): google-chrome-stable --allow-file-access-from-files %U
:: 
:: Audio-Sprache umschalten :::: / :::: Toggle Audio Language
::   Edge, Chrome: #enable-experimental-web-platform-features = Enabled
::   Firefox (planned): about:config media.track.enabled = true
::
SET TITLE=Offline Video Page Starter
SET CHOICE=
:: SET BROWSER=FIREFOX
:: SET BROWSER=CHROME
SET BROWSER=MSEDGE

:: ^ Bevorzugten Browser setzen / Set desired browser

@ECHO OFF
SETLOCAL
TITLE %TITLE%
COLOR 1f
MODE CON: COLS=120 LINES=25

ECHO.
ECHO  ::::::::::::::::::::::::::::::::
ECHO  :: %TITLE% ::
ECHO  ::::::::::::::::::::::::::::::::
ECHO.
SET ALLOW=--allow-file-access-from-files --enable-experimental-web-platform-features
IF /i "%BROWSER%"=="MSEDGE" SET ALLOW=%ALLOW% --profile-directory=Default
IF /i "%BROWSER%"=="FIREFOX" SET ALLOW=
IF /i "%BROWSER%" NEQ "" (
  ECHO  Achtung: %BROWSER% wird jetzt beendet und mit der Seite neu gestartet.
  ECHO  Caution: %BROWSER% will now be closed and started again with the page.
  ECHO  Ungespeicherte Arbeit darin geht verloren - bitte zuerst speichern.
  ECHO  Unsaved work in it will be lost - please save it first.
  ECHO  Abbrechen: dieses Fenster schliessen. / Cancel: close this window.
  ECHO.
  PAUSE
  SET BROWSER=%BROWSER%.EXE
  taskkill.exe /F /IM %BROWSER%.EXE 1>nul 2>nul
  ping -n 2 127.0.0.1 1>nul 2>nul
) ELSE (
  SET BROWSER=""
  SET ALLOW=
)
COLOR 2f
START %BROWSER% %ALLOW% "%~dp0_video.html"
EXIT

)cmd";
