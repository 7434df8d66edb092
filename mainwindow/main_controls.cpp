#include "mainwindow/main_controls.h"

#include "core/display_scale.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/size_table.h"
#include "mainwindow/control_ids.h"

namespace {

// A table row's text id, or nullptr where the row's own text reads the same in
// every language.
struct TranslatedText {
  constexpr TranslatedText(std::nullptr_t) {}
  constexpr TranslatedText(TextId text) : id(text), set(true) {}
  TextId id{};
  bool set = false;
};

const wchar_t* TextOf(const wchar_t* text, TranslatedText translated) {
  return translated.set ? UiText(translated.id) : text;
}

struct ControlRow {
  int id;
  const wchar_t* className;
  DWORD exStyle;
  DWORD style;  // WS_CHILD is added for every row
  const wchar_t* text;    // the same in every language; nullptr: the text of translated
  TranslatedText translated;
  int x, y, width, height;
  // False keeps the font message away from controls that draw no text, here the etched frame and
  // the icon.
  bool setFont;
};

// Argument part, then (after a no-break space) the pilcrow and a description
// that is cut away when the line is picked.
struct ExtraLine {
  const wchar_t* text;  // the same in every language; nullptr: the text of translated
  TranslatedText translated;
};

// Both macros expand to string literals, so the compiler joins the parts of a line: L"-r 16"
// PILCROW L"Video Low Framerate" becomes one constant with the arguments, a no-break space, the
// pilcrow, another no-break space and the description. The table needs no work at run time.
#define NBSP L"\u00A0"
#define PILCROW NBSP L"\u00B6" NBSP

const ExtraLine kExtraLines[] = {
    {L"-ss 00:00:00.000  -t 00:03:00", nullptr},
    {nullptr, TextId::ExtraFormatConversion},
    {nullptr, TextId::ExtraLowFramerate},
    {nullptr, TextId::ExtraLowQuality},
    {nullptr, TextId::ExtraLowQualityFramerate},
    {L"-scale 1280" PILCROW L"Video 1280px\u00D7auto", nullptr},
    {L"-af \"volume=?dB\"" PILCROW L"Audio: normal. ALT+N", nullptr},
    {nullptr, TextId::ExtraCompressAudio},
    {nullptr, TextId::ExtraVoiceQuality},
    {nullptr, TextId::ExtraPhoneQuality},
    {nullptr, TextId::ExtraRemoveSubtitles},
    {nullptr, TextId::ExtraExtractSubtitles},
    {nullptr, TextId::ExtraAddSubtitles},
    {nullptr, TextId::ExtraHardcodedSubtitles},
    {L"-vf \"setpts=2*PTS\"" PILCROW L"Slow/Fast Motion", nullptr},
    {nullptr, TextId::ExtraBoxedTitle},
    {nullptr, TextId::ExtraShadowedTitle},
    {nullptr, TextId::ExtraCredits},
    {L"-vf \"crop=1024:432:0:72\"" PILCROW L"DVD-Cinemascope", nullptr},
    {L"-vf \"crop=1280:544:0:88\"" PILCROW L"1280-Cinemascope", nullptr},
    {L"-vf \"crop=1920:800:0:140,scale=1280:544\"" PILCROW L"1280-Cinemascope", nullptr},
    {L"-vf \"crop=1920:800:0:140\"" PILCROW L"1920-Cinemascope", nullptr},
    {nullptr, TextId::ExtraChapters},
    {nullptr, TextId::ExtraRemoveRotation},
    {nullptr, TextId::ExtraRotation90},
    {nullptr, TextId::ExtraRotation180},
    {nullptr, TextId::ExtraRotation270},
    {nullptr, TextId::ExtraAudioLanguage},
    {nullptr, TextId::ExtraExtractAll},
};

#undef PILCROW
#undef NBSP

// Selected by position: lossless must stay at 0 and medium* at 4, since the option commands
// compare with and select these numbers. CreateMainControls starts with 4 as well.
const wchar_t* const kPresets[] = {L"lossless", L"veryfast", L"faster", L"fast",
                                   L"medium*",  L"slow",     L"slower", L"veryslow"};

// Invisible but enabled: Alt with the mnemonic clicks them, which sends
// their id as a command.
struct HiddenButton {
  // The same ids reach the option and dialog command handlers as any other button click, so a new
  // entry here also needs a case there.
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
  const wchar_t* text = TextOf(row.text, row.translated);
  HFONT font = row.setFont ? static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)) : nullptr;
  return CreateScaledChild(dialog, row.exStyle, row.className, text, row.style, row.id, row.x,
                           row.y, row.width, row.height, font);
}

// Appends the items in table order and then selects one. The boxes are created without CBS_SORT,
// so item i of the array becomes line i of the list.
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
  return TextOf(line.text, line.translated);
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
      {0, kButton, 0, kVisible | WS_GROUP | BS_GROUPBOX, nullptr, TextId::TaskGroup, L + 61 * u, T + 25 * u + u / 2, 68 * u, 32 * u, true},
      {IDC_MP4, kButton, 0, kRadio | WS_GROUP, L"MP&4", nullptr, L + 63 * u, T + 30 * u, 10 * u, 4 * u, true},
      {IDC_MKV, kButton, 0, kRadio, L"&MKV", nullptr, L + 63 * u, T + 35 * u, 10 * u, 4 * u, true},
      {IDC_VIDEO_COPY, kButton, 0, kRadio, nullptr, TextId::VideoCopy, L + 63 * u, T + 40 * u, 16 * u, 4 * u, true},
      {IDC_M4A, kButton, 0, kRadio, L"M4&A-Audio", nullptr, L + 111 * u, T + 35 * u, 16 * u, 4 * u, true},
      {IDC_MP3, kButton, 0, kRadio, L"MP&3-Audio", nullptr, L + 111 * u, T + 40 * u, 15 * u, 4 * u, true},
      // Ends the radio group before the lists of the same rows.
      {0, kStatic, 0, kVisible | WS_GROUP, nullptr, TextId::AudioOnlyLabel, L + 110 * u, T + 30 * u, 18 * u, 4 * u, true},
      {0, kStatic, 0, kVisible, nullptr, TextId::SizeLabel, L + 74 * u, T + 31 * u - 2, 12 * u, 4 * u, true},
      {IDC_SIZE, kCombo, WS_EX_CLIENTEDGE, kList, L"method", nullptr, L + 74 * u, T + 34 * u, 13 * u, 20 * u, true},
      {0, kStatic, 0, kVisible, nullptr, TextId::PresetLabel, L + 91 * u, T + 31 * u - 2, 15 * u, 4 * u, true},
      {IDC_PRESET, kCombo, WS_EX_CLIENTEDGE, kList, L"method", nullptr, L + 91 * u, T + 34 * u, 15 * u, 20 * u, true},
      {IDC_AUDIO_COPY, kButton, 0, kCheck, nullptr, TextId::AudioCopy, L + 91 * u, T + 40 * u, 16 * u, 4 * u, true},
      {IDC_EXTRA_ON, kButton, 0, kCheck, nullptr, TextId::CutExtraCheck, L + 63 * u, T + 47 * u, 19 * u, 3 * u, true},
      {IDC_EXTRA, kCombo, WS_EX_CLIENTEDGE, kVisible | WS_VSCROLL | WS_TABSTOP | CBS_DISABLENOSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | CBS_DROPDOWN, L"-ss 00:00:00.00  -t 00:03:00", nullptr, L + 82 * u, T + 46 * u + u / 2, 47 * u - 2, 80 * u, true},
      {IDC_AUTO_16_9, kButton, 0, kCheck, nullptr, TextId::Auto16To9, L + 63 * u, T + 52 * u, 36 * u, 4 * u, true},
      {IDC_MODE_NOTE, kStatic, 0, kVisible, L"", nullptr, L + 102 * u, T + 53 * u - u / 2, 26 * u, 4 * u, true},
      // The icon keeps its own size; the text is the icon resource's name.
      {IDC_ICON, kStatic, 0, kVisible | SS_ICON, L"i", nullptr, L + 61 * u, B - 7 * u - 2, 32, 32, false},
      {IDC_STATUS, L"EDIT", WS_EX_CLIENTEDGE, kVisible | WS_VSCROLL | WS_TABSTOP | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE, nullptr, TextId::FfmpegReady, L + 61 * u, T + 58 * u + u / 2, 68 * u, 14 * u, true},
      {IDOK, kButton, 0, kPush | BS_DEFPUSHBUTTON, nullptr, TextId::OkEncode, L + 69 * u - 4, B - 6 * u, 18 * u, 5 * u - 2, true},
      {IDC_TEST, kButton, 0, kPush, L"&Test: 15s", nullptr, L + 88 * u - 4, B - 6 * u, 11 * u, 5 * u - 2, true},
      {IDC_HTML, kButton, 0, kPush, L"&HTML", nullptr, L + 100 * u - 4, B - 6 * u, 8 * u, 5 * u - 2, true},
      {IDC_PLAY, kButton, 0, kPush, L"\u25B6", nullptr, L + 109 * u - 4, B - 6 * u, 7 * u, 5 * u - 2, true},
      // Alt+P plays too; same id as the visible play button.
      {IDC_PLAY, kButton, 0, BS_CENTER, L"&P", nullptr, L + 106 * u - 4, B + u, 3 * u, 3 * u, true},
  };
  const ControlRow after[] = {
      {IDCANCEL, kButton, 0, kPush, nullptr, TextId::Cancel, R - 13 * u - 4, B - 6 * u, 13 * u, 5 * u - 2, true},
      {IDC_FILES, L"LISTBOX", 0, kVisible | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY, L"files", nullptr, L, T, 60 * u, B - T, true},
      // Lies under the source button; shows when capture mode hides it.
      {0, kStatic, 0, kVisible, L"Audio (Mike):", nullptr, L + 61 * u, T + u + u / 2, 26 * u, 4 * u, true},
      {IDC_SOURCE, kButton, 0, kLeftButton, nullptr, TextId::SourceFolderButton, L + 61 * u, T + u, 21 * u, 4 * u, true},
      {IDC_MONITOR, kButton, 0, kLeftButton, L"Monito&r \u25AC", nullptr, L + 82 * u, T + u, 15 * u, 4 * u, true},
      {IDC_FIRST_FILE, kButton, 0, kLeftButton, nullptr, TextId::FirstFile, L + 97 * u, T + u, 16 * u, 4 * u, true},
      {IDC_ALL_FILES, kButton, 0, kLeftButton, nullptr, TextId::AllFiles, L + 113 * u, T + u, 16 * u, 4 * u, true},
      {IDC_DEVICE, kCombo, WS_EX_CLIENTEDGE, kList & ~WS_VISIBLE, L"device", nullptr, L + 61 * u, T + 5 * u, 68 * u, 20 * u, true},
      {IDC_FILES_INFO, kStatic, 0, kVisible | WS_GROUP, L"? files found", nullptr, L + 61 * u, T + 5 * u + u / 2, 68 * u, 9 * u, true},
      {IDC_TARGET, kButton, 0, kLeftButton, nullptr, TextId::TargetFolderButton, L + 61 * u, T + 15 * u, 60 * u, 4 * u, true},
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
