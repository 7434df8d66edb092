#include "mainwindow/main_controls.h"

#include "core/display_scale.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/size_table.h"
#include "mainwindow/control_ids.h"

namespace {

struct ControlRow {
  int id;
  const wchar_t* className;
  DWORD exStyle;
  DWORD style;  // WS_CHILD is added for every row
  const wchar_t* english;
  const wchar_t* german;  // nullptr: the same text in both languages
  int x, y, width, height;
  bool setFont;
};

// Argument part, then (after a no-break space) the pilcrow and a description
// that is cut away when the line is picked.
struct ExtraLine {
  const wchar_t* english;
  const wchar_t* german;
};

#define NBSP L"\u00A0"
#define PILCROW NBSP L"\u00B6" NBSP

const ExtraLine kExtraLines[] = {
    {L"-ss 00:00:00.000  -t 00:03:00", nullptr},
    {L"MKV\u2194MP4" PILCROW L"Format conversion ALT+F", L"MKV\u2194MP4" PILCROW L"Format-Umwandlung ALT+F"},
    {L"-r 16" PILCROW L"Video Low Framerate", L"-r 16" PILCROW L"Video niedrige Bildrate"},
    {L"-crf 30" PILCROW L"Video Low Quality", L"-crf 30" PILCROW L"Video niedrige Qualit\u00E4t"},
    {L"-crf 30 -r 16" PILCROW L"Video LQ, Framerate 16", L"-crf 30 -r 16" PILCROW L"Video LQ, Bildrate 16"},
    {L"-scale 1280" PILCROW L"Video 1280px\u00D7auto", nullptr},
    {L"-af \"volume=?dB\"" PILCROW L"Audio: normal. ALT+N", nullptr},
    {L"-af \"dynaudnorm=f=150\"" PILCROW L"Audio: Compress", L"-af \"dynaudnorm=f=150\"" PILCROW L"Audio: komprimieren"},
    {L"-b:a 48k" PILCROW L"Audio: Voice Qual.", L"-b:a 48k" PILCROW L"Audio: Sprachqualit\u00E4t"},
    {L"-b:a 56k -af \"dynaudnorm=f=150\"" PILCROW L"Phone Q.", L"-b:a 56k -af \"dynaudnorm=f=150\"" PILCROW L"Telefon"},
    {L"-sn" PILCROW L"Remove Subtitles", L"-sn" PILCROW L"Untertitel entfernen"},
    {L"-sx" PILCROW L"Extract Subtitles", L"-sx" PILCROW L"Untertitel extrahieren"},
    {L"CC" PILCROW L"Add Subtitles", L"CC" PILCROW L"Untertitel hinzuf\u00FCgen"},
    {L"-vf subtitles" PILCROW L"Text\u2014>Hard coded subtitles", L"-vf subtitles" PILCROW L"Text\u2014>Hardcode-Untertitel"},
    {L"-vf \"setpts=2*PTS\"" PILCROW L"Slow/Fast Motion", nullptr},
    {L"-title Video Title" PILCROW L"Boxed title overlay", L"-title \u00DCberschrift" PILCROW L"Titel mit Kasten"},
    {L"-shadowtitle Video Title" PILCROW L"Shadowed title overlay", L"-shadowtitle \u00DCberschrift" PILCROW L"Titel mit Schatten"},
    {L"-credits Created by Author" PILCROW L"Credits overlay", L"-credits Erstellt durch Autor" PILCROW L"Abspann"},
    {L"-vf \"crop=1024:432:0:72\"" PILCROW L"DVD-Cinemascope", nullptr},
    {L"-vf \"crop=1280:544:0:88\"" PILCROW L"1280-Cinemascope", nullptr},
    {L"-vf \"crop=1920:800:0:140,scale=1280:544\"" PILCROW L"1280-Cinemascope", nullptr},
    {L"-vf \"crop=1920:800:0:140\"" PILCROW L"1920-Cinemascope", nullptr},
    {L"-chapters" PILCROW L"mkv auto chapters 10 min. ALT+K", L"-chapters" PILCROW L"mkv-Auto-Kapitel 10 Min. ALT+K"},
    {L"-rotate 0\u00B0" PILCROW L"Remove rotation tag", L"-rotate 0\u00B0" PILCROW L"Rotations-Tag entfernen"},
    {L"-rotate 90\u00B0" PILCROW L"Set rotation to 90\u00B0", L"-rotate 90\u00B0" PILCROW L"Rotation auf 90\u00B0 setzen"},
    {L"-rotate 180\u00B0" PILCROW L"Set rotation to 180\u00B0", L"-rotate 180\u00B0" PILCROW L"Rotation auf 180\u00B0 setzen"},
    {L"-rotate 270\u00B0" PILCROW L"Set rotation to 270\u00B0", L"-rotate 270\u00B0" PILCROW L"Rotation auf 270\u00B0 setzen"},
    {L"-AL" PILCROW L"Set MP4 Audio Language ALT+8", L"-AL" PILCROW L"MP4 Audio Sprache setzen ALT+8"},
    {L"-x" PILCROW L"Extract all streams ALT+0", L"-x" PILCROW L"Alle Streams extrahieren ALT+0"},
};

#undef PILCROW
#undef NBSP

const wchar_t* const kPresets[] = {L"lossless", L"veryfast", L"faster", L"fast",
                                   L"medium*",  L"slow",     L"slower", L"veryslow"};

// Invisible but enabled: Alt with the mnemonic clicks them, which sends
// their id as a command.
struct HiddenButton {
  int id;
  const wchar_t* caption;
};
const HiddenButton kHiddenButtons[] = {
    {IDM_NORMALIZE, L"&N"}, {IDM_SUBTITLES, L"&B"},   {IDM_HEVC, L"&5"},
    {IDM_AUDIO64K, L"&6"},  {IDM_FASTSTART, L"&7,"},  {IDM_SHUTDOWN, L"&W"},
    {IDM_HQ, L"&Q"},        {IDM_CHAPTERS, L"&K"},    {IDM_FORMAT, L"&F"},
    {IDM_EXTRACT_ALL, L"&0"}, {IDM_HEVC_MKV, L"&Y"},  {IDM_AUDIO_LANG, L"&8"},
    {IDM_WEBM_OPUS, L"&$"},
};

// The rectangle is the 96-DPI one; the control is placed at the window's DPI.
HWND CreateRow(HWND dialog, const ControlRow& row) {
  const wchar_t* text = row.german ? PickText(row.english, row.german) : row.english;
  HFONT font = row.setFont ? static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)) : nullptr;
  return CreateScaledChild(dialog, row.exStyle, row.className, text, row.style, row.id, row.x,
                           row.y, row.width, row.height, font);
}

void AddComboItems(HWND dialog, int id, const wchar_t* const* items, size_t count, int selection) {
  for (size_t i = 0; i < count; ++i)
    SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, selection, 0);
}

}  // namespace

const wchar_t* ExtraPresetLine(int index) {
  constexpr int count = static_cast<int>(sizeof kExtraLines / sizeof kExtraLines[0]);
  if (index < 0 || index >= count) return nullptr;
  const ExtraLine& line = kExtraLines[index];
  return line.german ? PickText(line.english, line.german) : line.english;
}

void CreateMainControls(HWND dialog) {
  // The layout is that of the client area at 96 DPI; the window and every
  // control are scaled to the window's DPI from it.
  const int u = dialogUnit;
  const SIZE client = MainClientSizeAt96();
  StartScaledLayout(dialog, client.cx, client.cy);
  const int L = 0, T = 0, R = client.cx, B = client.cy;

  constexpr DWORD kVisible = WS_VISIBLE;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_CENTER;
  constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kCheck = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kLeftButton = WS_VISIBLE | WS_TABSTOP | BS_LEFT;
  constexpr DWORD kList = WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DISABLENOSCROLL |
                          CBS_HASSTRINGS | CBS_DROPDOWNLIST;
  const wchar_t* const kButton = L"BUTTON";
  const wchar_t* const kStatic = L"STATIC";
  const wchar_t* const kCombo = L"COMBOBOX";

  // Creation order is the tab order, and that is the reading order: from the
  // file list on the left (the focus at start, after Cancel) to the folder
  // rows, the task box row by row (its format buttons stay one radio group)
  // and the button row. What is not shown (the crop-logo button below the
  // client area, the target path, the hidden buttons) takes no tab stop.
  const ControlRow before[] = {
      {IDC_CROP_LOGO, kButton, 0, kVisible | BS_CENTER, L"&X Crop TV Logo", nullptr, L + u, B + 6 * u, 20 * u, 5 * u - 2, true},
      {0, kStatic, 0, kVisible | SS_ETCHEDFRAME, L"", nullptr, L + 108 * u - 1, T + 27 * u - u / 4, u, 20 * u, false},
      {0, kButton, 0, kVisible | WS_GROUP | BS_GROUPBOX, L"3. FFmpeg task", L"3. FFmpeg-Aufgabe", L + 61 * u, T + 25 * u + u / 2, 68 * u, 32 * u, true},
      {IDC_MP4, kButton, 0, kRadio | WS_GROUP, L"MP&4", nullptr, L + 63 * u, T + 30 * u, 10 * u, 4 * u, true},
      {IDC_MKV, kButton, 0, kRadio, L"&MKV", nullptr, L + 63 * u, T + 35 * u, 10 * u, 4 * u, true},
      {IDC_VIDEO_COPY, kButton, 0, kRadio, L"&Video: copy", L"&Video: Kopie", L + 63 * u, T + 40 * u, 16 * u, 4 * u, true},
      {IDC_M4A, kButton, 0, kRadio, L"M4&A-Audio", nullptr, L + 111 * u, T + 35 * u, 16 * u, 4 * u, true},
      {IDC_MP3, kButton, 0, kRadio, L"MP&3-Audio", nullptr, L + 111 * u, T + 40 * u, 15 * u, 4 * u, true},
      // Ends the radio group before the lists of the same rows.
      {0, kStatic, 0, kVisible | WS_GROUP, L"Audio only:", L"Nur Audio:", L + 110 * u, T + 30 * u, 18 * u, 4 * u, true},
      {0, kStatic, 0, kVisible, L"&Size:", L"Aufl\u00F6&sung:", L + 74 * u, T + 31 * u - 2, 12 * u, 4 * u, true},
      {IDC_SIZE, kCombo, WS_EX_CLIENTEDGE, kList, L"method", nullptr, L + 74 * u, T + 34 * u, 13 * u, 20 * u, true},
      {0, kStatic, 0, kVisible, L"Pr&eset:", L"Vor&einstellung:", L + 91 * u, T + 31 * u - 2, 15 * u, 4 * u, true},
      {IDC_PRESET, kCombo, WS_EX_CLIENTEDGE, kList, L"method", nullptr, L + 91 * u, T + 34 * u, 15 * u, 20 * u, true},
      {IDC_AUDIO_COPY, kButton, 0, kCheck, L"A&udio: copy", L"A&udio: Kopie", L + 91 * u, T + 40 * u, 16 * u, 4 * u, true},
      {IDC_EXTRA_ON, kButton, 0, kCheck, L"&Cut / Extra:", L"S&chnitt/Extras:", L + 63 * u, T + 47 * u, 19 * u, 3 * u, true},
      {IDC_EXTRA, kCombo, WS_EX_CLIENTEDGE, kVisible | WS_VSCROLL | WS_TABSTOP | CBS_DISABLENOSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | CBS_DROPDOWN, L"-ss 00:00:00.00  -t 00:03:00", nullptr, L + 82 * u, T + 46 * u + u / 2, 47 * u - 2, 80 * u, true},
      {IDC_AUTO_16_9, kButton, 0, kCheck, L"Automatic 16:&9 (letterbox)", L"16:&9-Automatik (schwarze Balken)", L + 63 * u, T + 52 * u, 36 * u, 4 * u, true},
      {IDC_MODE_NOTE, kStatic, 0, kVisible, L"", nullptr, L + 102 * u, T + 53 * u - u / 2, 26 * u, 4 * u, true},
      // The icon keeps its own size; the text is the icon resource's name.
      {IDC_ICON, kStatic, 0, kVisible | SS_ICON, L"i", nullptr, L + 61 * u, B - 7 * u - 2, 32, 32, false},
      {IDC_STATUS, L"EDIT", WS_EX_CLIENTEDGE, kVisible | WS_VSCROLL | WS_TABSTOP | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE, L"FFmpeg ready.", L"FFmpeg bereit.", L + 61 * u, T + 58 * u + u / 2, 68 * u, 14 * u, true},
      {IDOK, kButton, 0, kPush | BS_DEFPUSHBUTTON, L"&OK: Encode...", L"&OK: Kodieren...", L + 69 * u - 4, B - 6 * u, 18 * u, 5 * u - 2, true},
      {IDC_TEST, kButton, 0, kPush, L"&Test: 15s", nullptr, L + 88 * u - 4, B - 6 * u, 11 * u, 5 * u - 2, true},
      {IDC_HTML, kButton, 0, kPush, L"&HTML", nullptr, L + 100 * u - 4, B - 6 * u, 8 * u, 5 * u - 2, true},
      {IDC_PLAY, kButton, 0, kPush, L"\u25B6", nullptr, L + 109 * u - 4, B - 6 * u, 7 * u, 5 * u - 2, true},
      // Alt+P plays too; same id as the visible play button.
      {IDC_PLAY, kButton, 0, BS_CENTER, L"&P", nullptr, L + 106 * u - 4, B + u, 3 * u, 3 * u, true},
  };
  const ControlRow after[] = {
      {IDCANCEL, kButton, 0, kPush, L"Cancel", L"Abbrechen", R - 13 * u - 4, B - 6 * u, 13 * u, 5 * u - 2, true},
      {IDC_FILES, L"LISTBOX", 0, kVisible | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY, L"files", nullptr, L, T, 60 * u, B - T, true},
      // Lies under the source button; shows when capture mode hides it.
      {0, kStatic, 0, kVisible, L"Audio (Mike):", nullptr, L + 61 * u, T + u + u / 2, 26 * u, 4 * u, true},
      {IDC_SOURCE, kButton, 0, kLeftButton, L"&1. Source folder...", L"&1. Quellordner...", L + 61 * u, T + u, 21 * u, 4 * u, true},
      {IDC_MONITOR, kButton, 0, kLeftButton, L"Monito&r \u25AC", nullptr, L + 82 * u, T + u, 15 * u, 4 * u, true},
      {IDC_FIRST_FILE, kButton, 0, kLeftButton, L"&1st file", L"1. &Datei", L + 97 * u, T + u, 16 * u, 4 * u, true},
      {IDC_ALL_FILES, kButton, 0, kLeftButton, L"A&ll files", L"A&lle Dateien", L + 113 * u, T + u, 16 * u, 4 * u, true},
      {IDC_DEVICE, kCombo, WS_EX_CLIENTEDGE, kList & ~WS_VISIBLE, L"device", nullptr, L + 61 * u, T + 5 * u, 68 * u, 20 * u, true},
      {IDC_FILES_INFO, kStatic, 0, kVisible | WS_GROUP, L"? files found", nullptr, L + 61 * u, T + 5 * u + u / 2, 68 * u, 9 * u, true},
      {IDC_TARGET, kButton, 0, kLeftButton, L"&2. Target folder...", L"&2. Zielordner...", L + 61 * u, T + 15 * u, 60 * u, 4 * u, true},
      {IDC_OPEN_TARGET, kButton, 0, kPush, L"\U0001F4C2&...", nullptr, L + 121 * u, T + 15 * u, 8 * u, 4 * u, true},
      {IDC_TARGET_PATH, kStatic, WS_EX_WINDOWEDGE, kVisible | SS_PATHELLIPSIS, L"Target", nullptr, L + 61 * u, T + 20 * u, 68 * u, 4 * u, true},
  };
  for (const ControlRow& row : before) CreateRow(dialog, row);
  for (const HiddenButton& hidden : kHiddenButtons) {
    const ControlRow row = {hidden.id, kButton, 0, BS_CENTER, hidden.caption, nullptr,
                            L + 116 * u - 4, B + u, 3 * u, 3 * u, true};
    CreateRow(dialog, row);
  }
  for (const ControlRow& row : after) CreateRow(dialog, row);

  AddComboItems(dialog, IDC_PRESET, kPresets, sizeof kPresets / sizeof kPresets[0], 4);
  for (const OutputSize& size : kOutputSizes)
    SendDlgItemMessageW(dialog, IDC_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size.label));
  SendDlgItemMessageW(dialog, IDC_SIZE, CB_SETCURSEL, kSizeStart, 0);
  for (int i = 0; const wchar_t* line = ExtraPresetLine(i); ++i)
    SendDlgItemMessageW(dialog, IDC_EXTRA, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  SendDlgItemMessageW(dialog, IDC_EXTRA, CB_SETCURSEL, 0, 0);
}
