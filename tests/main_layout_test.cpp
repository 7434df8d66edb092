// The main window's controls as CreateMainControls makes them: ids, classes,
// styles, texts in the UI language, geometry, tab order and initial contents.
// Runs in English and (as main_layout_test_de) in German.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "main_layout_fixture.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/main_controls.h"
#include "support/main_dialog_host.h"
#include "support/paths.h"
#include "support/screen_dpi.h"
#include "support/window_driver.h"

namespace {

// One row of the reference table, compared with the creation record as well as with the living
// window. Position and size are pixels in the dialog's client area. exStyle is what the program
// asks for, so the comparison has to mask the bit that the system removes.
struct Expected {
  int id;
  const wchar_t* className;
  DWORD exStyle;
  DWORD style;  // without WS_CHILD
  const wchar_t* english;
  const wchar_t* german;  // nullptr: same as English
  int x, y, w, h;
  bool font;  // DEFAULT_GUI_FONT set
};

// Styles shared by several rows. kListCombo is a list without typing; the device row takes it
// minus WS_VISIBLE, while the Cut / Extra row spells out its own styles because CBS_DROPDOWN lets
// the user type.
const DWORD kPushStyle = WS_VISIBLE | WS_TABSTOP | BS_CENTER;
const DWORD kLeftStyle = WS_VISIBLE | WS_TABSTOP | BS_LEFT;
const DWORD kListCombo = WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DISABLENOSCROLL |
                         CBS_HASSTRINGS | CBS_DROPDOWNLIST;

// The 50 controls in creation (= tab) order, with the layout in pixels.
std::vector<Expected> ExpectedControls(int u, int R, int B) {
  const int L = 0, T = 0;
  std::vector<Expected> rows = {
      // Below the client area: no tab stop.
      {129, L"Button", 0, WS_VISIBLE | BS_CENTER, L"&X Crop TV Logo", nullptr, L + u, B + 6 * u, 20 * u, 5 * u - 2, true},
      {0, L"Static", 0, WS_VISIBLE | SS_ETCHEDFRAME, L"", nullptr, L + 108 * u - 1, T + 27 * u - u / 4, u, 20 * u, false},
      {0, L"Button", 0, WS_VISIBLE | WS_GROUP | BS_GROUPBOX, L"3. FFmpeg task", L"3. FFmpeg-Aufgabe", L + 61 * u, T + 25 * u + u / 2, 68 * u, 32 * u, true},
      {116, L"Button", 0, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, L"MP&4", nullptr, L + 63 * u, T + 30 * u, 10 * u, 4 * u, true},
      {117, L"Button", 0, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, L"&MKV", nullptr, L + 63 * u, T + 35 * u, 10 * u, 4 * u, true},
      {122, L"Button", 0, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, L"&Video: copy", L"&Video: Kopie", L + 63 * u, T + 40 * u, 16 * u, 4 * u, true},
      {120, L"Button", 0, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, L"M4&A-Audio", nullptr, L + 111 * u, T + 35 * u, 16 * u, 4 * u, true},
      {119, L"Button", 0, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, L"MP&3-Audio", nullptr, L + 111 * u, T + 40 * u, 15 * u, 4 * u, true},
      // Ends the radio group, so the arrow keys stay among the five.
      {0, L"Static", 0, WS_VISIBLE | WS_GROUP, L"Audio only:", L"Nur Audio:", L + 110 * u, T + 30 * u, 18 * u, 4 * u, true},
      {0, L"Static", 0, WS_VISIBLE, L"&Size:", L"Auflö&sung:", L + 74 * u, T + 31 * u - 2, 12 * u, 4 * u, true},
      {118, L"ComboBox", WS_EX_CLIENTEDGE, kListCombo, L"method", nullptr, L + 74 * u, T + 34 * u, 13 * u, 20 * u, true},
      {0, L"Static", 0, WS_VISIBLE, L"Pr&eset:", L"Vor&einstellung:", L + 91 * u, T + 31 * u - 2, 15 * u, 4 * u, true},
      {124, L"ComboBox", WS_EX_CLIENTEDGE, kListCombo, L"method", nullptr, L + 91 * u, T + 34 * u, 15 * u, 20 * u, true},
      {121, L"Button", 0, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, L"A&udio: copy", L"A&udio: Kopie", L + 91 * u, T + 40 * u, 16 * u, 4 * u, true},
      {110, L"Button", 0, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, L"&Cut / Extra:", L"S&chnitt/Extras:", L + 63 * u, T + 47 * u, 19 * u, 3 * u, true},
      {109, L"ComboBox", WS_EX_CLIENTEDGE, WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DISABLENOSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | CBS_DROPDOWN, L"-ss 00:00:00.00  -t 00:03:00", nullptr, L + 82 * u, T + 46 * u + u / 2, 47 * u - 2, 80 * u, true},
      {123, L"Button", 0, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, L"Automatic 16:&9 (letterbox)", L"16:&9-Automatik (schwarze Balken)", L + 63 * u, T + 52 * u, 36 * u, 4 * u, true},
      {130, L"Static", 0, WS_VISIBLE, L"", nullptr, L + 102 * u, T + 53 * u - u / 2, 26 * u, 4 * u, true},
      {100, L"Static", 0, WS_VISIBLE | SS_ICON, L"i", nullptr, L + 61 * u, B - 7 * u - 2, 32, 32, false},
      {111, L"Edit", WS_EX_CLIENTEDGE, WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE, L"FFmpeg ready.", L"FFmpeg bereit.", L + 61 * u, T + 58 * u + u / 2, 68 * u, 14 * u, true},
      {1, L"Button", 0, kPushStyle | BS_DEFPUSHBUTTON, L"&OK: Encode...", L"&OK: Kodieren...", L + 69 * u - 4, B - 6 * u, 18 * u, 5 * u - 2, true},
      {4, L"Button", 0, kPushStyle, L"&Test: 15s", nullptr, L + 88 * u - 4, B - 6 * u, 11 * u, 5 * u - 2, true},
      {112, L"Button", 0, kPushStyle, L"&HTML", nullptr, L + 100 * u - 4, B - 6 * u, 8 * u, 5 * u - 2, true},
      {6, L"Button", 0, kPushStyle, L"▶", nullptr, L + 109 * u - 4, B - 6 * u, 7 * u, 5 * u - 2, true},
      {6, L"Button", 0, BS_CENTER, L"&P", nullptr, L + 106 * u - 4, B + u, 3 * u, 3 * u, true},
  };
  const struct { int id; const wchar_t* caption; } hidden[] = {
      {132, L"&N"}, {127, L"&B"}, {126, L"&5"}, {131, L"&6"}, {128, L"&7,"},
      {301, L"&W"}, {125, L"&Q"}, {133, L"&K"}, {134, L"&F"}, {135, L"&0"},
      {136, L"&Y"}, {137, L"&8"}, {138, L"&$"},
  };
  for (const auto& h : hidden)
    rows.push_back({h.id, L"Button", 0, BS_CENTER, h.caption, nullptr, L + 116 * u - 4, B + u, 3 * u, 3 * u, true});
  const std::vector<Expected> rest = {
      {2, L"Button", 0, kPushStyle, L"Cancel", L"Abbrechen", R - 13 * u - 4, B - 6 * u, 13 * u, 5 * u - 2, true},
      {101, L"ListBox", 0, WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY, L"files", nullptr, L, T, 60 * u, B - T, true},
      {0, L"Static", 0, WS_VISIBLE, L"Audio (Mike):", nullptr, L + 61 * u, T + u + u / 2, 26 * u, 4 * u, true},
      {103, L"Button", 0, kLeftStyle, L"&1. Source folder...", L"&1. Quellordner...", L + 61 * u, T + u, 21 * u, 4 * u, true},
      {200, L"Button", 0, kLeftStyle, L"Monito&r ▬", nullptr, L + 82 * u, T + u, 15 * u, 4 * u, true},
      {104, L"Button", 0, kLeftStyle, L"&1st file", L"1. &Datei", L + 97 * u, T + u, 16 * u, 4 * u, true},
      {105, L"Button", 0, kLeftStyle, L"A&ll files", L"A&lle Dateien", L + 113 * u, T + u, 16 * u, 4 * u, true},
      {201, L"ComboBox", WS_EX_CLIENTEDGE, kListCombo & ~WS_VISIBLE, L"device", nullptr, L + 61 * u, T + 5 * u, 68 * u, 20 * u, true},
      {102, L"Static", 0, WS_VISIBLE | WS_GROUP, L"? files found", nullptr, L + 61 * u, T + 5 * u + u / 2, 68 * u, 9 * u, true},
      {106, L"Button", 0, kLeftStyle, L"&2. Target folder...", L"&2. Zielordner...", L + 61 * u, T + 15 * u, 60 * u, 4 * u, true},
      {108, L"Button", 0, kPushStyle, L"📂&...", nullptr, L + 121 * u, T + 15 * u, 8 * u, 4 * u, true},
      // A static shows no focus: no tab stop.
      {107, L"Static", WS_EX_WINDOWEDGE, WS_VISIBLE | SS_PATHELLIPSIS, L"Target", nullptr, L + 61 * u, T + 20 * u, 68 * u, 4 * u, true},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

// Positions of the play buttons and the hidden command buttons among them.
constexpr size_t kVisiblePlay = 23;
constexpr size_t kFirstHidden = 24, kLastHidden = 37;  // the &P copy of play and 13 more


// The table scaled once to the screen's DPI: its edges times DPI / 96.
std::vector<Expected> Scaled(std::vector<Expected> rows) {
  for (Expected& e : rows) {
    const int right = Px(e.x + e.w), bottom = Px(e.y + e.h);
    e.x = Px(e.x);
    e.y = Px(e.y);
    e.w = right - e.x;
    e.h = bottom - e.y;
  }
  return rows;
}

// The table for the window's 96-DPI client area, scaled to the screen.
std::vector<Expected> ExpectedAtScreenDpi() {
  const SIZE client = MainClientSizeAt96();
  return Scaled(ExpectedControls(dialogUnit, client.cx, client.cy));
}

// Walks the direct children from the top of the z-order downwards. A new child goes below its
// siblings, so as long as nothing reorders them the result is the creation order. The edit field
// inside a combo box is a grandchild and does not appear.
std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

std::wstring ClassOf(HWND window) {
  // The buffer starts zeroed, so a failed call yields an empty name, which matches no row.
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

RECT ClientRectOf(HWND dialog, HWND child) {
  RECT rect = {};
  GetWindowRect(child, &rect);
  // GetWindowRect answers in screen coordinates. The rectangle is converted as two points, its
  // upper left and lower right corner, so that it can be compared with the table's positions.
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Bits the controls keep as they were created (list and combo boxes show and
// hide their scroll bar, so WS_VSCROLL comes and goes).
constexpr DWORD kLiveStyleBits = WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP | WS_GROUP;

std::wstring Describe(size_t index, const Expected& e) {
  // Counts from 1, unlike the indices in the code: the visible play button at index 21 is reported
  // as control #22.
  return L"control #" + std::to_wstring(index + 1) + L" id " + std::to_wstring(e.id);
}

const wchar_t* TextFor(const Expected& e) {
  // Reads uiGerman at the time of the call, so ChooseUiLanguage must have run before. A row
  // without German text, such as "&HTML", is expected in English in both runs.
  return e.german && uiGerman ? e.german : e.english;
}

// The 29 Cut / Extra lines, English and German, written out; NBSP around the
// pilcrow.
#define P L"\u00A0¶\u00A0"
const struct { const wchar_t* english; const wchar_t* german; } kExtraLines[29] = {
    {L"-ss 00:00:00.000  -t 00:03:00", L"-ss 00:00:00.000  -t 00:03:00"},
    {L"MKV↔MP4" P L"Format conversion ALT+F", L"MKV↔MP4" P L"Format-Umwandlung ALT+F"},
    {L"-r 16" P L"Video Low Framerate", L"-r 16" P L"Video niedrige Bildrate"},
    {L"-crf 30" P L"Video Low Quality", L"-crf 30" P L"Video niedrige Qualität"},
    {L"-crf 30 -r 16" P L"Video LQ, Framerate 16", L"-crf 30 -r 16" P L"Video LQ, Bildrate 16"},
    {L"-scale 1280" P L"Video 1280px×auto", L"-scale 1280" P L"Video 1280px×auto"},
    {L"-af \"volume=?dB\"" P L"Audio: normal. ALT+N", L"-af \"volume=?dB\"" P L"Audio: normal. ALT+N"},
    {L"-af \"dynaudnorm=f=150\"" P L"Audio: Compress", L"-af \"dynaudnorm=f=150\"" P L"Audio: komprimieren"},
    {L"-b:a 48k" P L"Audio: Voice Qual.", L"-b:a 48k" P L"Audio: Sprachqualität"},
    {L"-b:a 56k -af \"dynaudnorm=f=150\"" P L"Phone Q.", L"-b:a 56k -af \"dynaudnorm=f=150\"" P L"Telefon"},
    {L"-sn" P L"Remove Subtitles", L"-sn" P L"Untertitel entfernen"},
    {L"-sx" P L"Extract Subtitles", L"-sx" P L"Untertitel extrahieren"},
    {L"CC" P L"Add Subtitles", L"CC" P L"Untertitel hinzufügen"},
    {L"-vf subtitles" P L"Text—>Hard coded subtitles", L"-vf subtitles" P L"Text—>Hardcode-Untertitel"},
    {L"-vf \"setpts=2*PTS\"" P L"Slow/Fast Motion", L"-vf \"setpts=2*PTS\"" P L"Slow/Fast Motion"},
    {L"-title Video Title" P L"Boxed title overlay", L"-title Überschrift" P L"Titel mit Kasten"},
    {L"-shadowtitle Video Title" P L"Shadowed title overlay", L"-shadowtitle Überschrift" P L"Titel mit Schatten"},
    {L"-credits Created by Author" P L"Credits overlay", L"-credits Erstellt durch Autor" P L"Abspann"},
    {L"-vf \"crop=1024:432:0:72\"" P L"DVD-Cinemascope", L"-vf \"crop=1024:432:0:72\"" P L"DVD-Cinemascope"},
    {L"-vf \"crop=1280:544:0:88\"" P L"1280-Cinemascope", L"-vf \"crop=1280:544:0:88\"" P L"1280-Cinemascope"},
    {L"-vf \"crop=1920:800:0:140,scale=1280:544\"" P L"1280-Cinemascope", L"-vf \"crop=1920:800:0:140,scale=1280:544\"" P L"1280-Cinemascope"},
    {L"-vf \"crop=1920:800:0:140\"" P L"1920-Cinemascope", L"-vf \"crop=1920:800:0:140\"" P L"1920-Cinemascope"},
    {L"-chapters" P L"mkv auto chapters 10 min. ALT+K", L"-chapters" P L"mkv-Auto-Kapitel 10 Min. ALT+K"},
    {L"-rotate 0°" P L"Remove rotation tag", L"-rotate 0°" P L"Rotations-Tag entfernen"},
    {L"-rotate 90°" P L"Set rotation to 90°", L"-rotate 90°" P L"Rotation auf 90° setzen"},
    {L"-rotate 180°" P L"Set rotation to 180°", L"-rotate 180°" P L"Rotation auf 180° setzen"},
    {L"-rotate 270°" P L"Set rotation to 270°", L"-rotate 270°" P L"Rotation auf 270° setzen"},
    {L"-AL" P L"Set MP4 Audio Language ALT+8", L"-AL" P L"MP4 Audio Sprache setzen ALT+8"},
    {L"-x" P L"Extract all streams ALT+0", L"-x" P L"Alle Streams extrahieren ALT+0"},
};
#undef P

// Both lists are expected in this order, not alphabetically, and the selection tests count on it:
// index 4 is "medium*", whose star belongs to the text.
const std::vector<std::wstring> kPresetItems = {L"lossless", L"veryfast", L"faster", L"fast",
                                                L"medium*",  L"slow",     L"slower", L"veryslow"};
// Index 4 is "HD720", the default.
const std::vector<std::wstring> kSizeItems = {L"CGA", L"EGA", L"HD480", L"HD576",
                                              L"HD720", L"HD1080", L"Original"};

class MainLayout : public testing::Test {
 protected:
  void SetUp() override {
    dialog = LayoutDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(uiGerman, StartedGerman()) << "the UI language follows the locale";
    RECT client = {};
    GetClientRect(dialog, &client);
    R = client.right;
    B = client.bottom;
    expected = ExpectedAtScreenDpi();
  }
  HWND dialog = nullptr;
  int R = 0, B = 0;
  std::vector<Expected> expected;
};

TEST_F(MainLayout, DialogUnitAndClientAreaComeFromTheDialogBaseUnits) {
  const int dpi = ScreenDpi();
  const SIZE at96 = MainClientSizeAt96();
  const DLGTEMPLATE* t = FillMainTemplate();
  if (dpi == 96) {
    // The unit and the client area as the base units give them.
    const LONG base = GetDialogBaseUnits();
    EXPECT_EQ(dialogUnit, MulDiv(HIWORD(base), 5, 16));
    EXPECT_EQ(R, MulDiv(t->cx, LOWORD(base), 4));
    EXPECT_EQ(B, MulDiv(t->cy, HIWORD(base), 8));
    EXPECT_EQ(at96.cx, R);
    EXPECT_EQ(at96.cy, B);
  } else {
    // The 96-DPI layout, whatever the base units at this DPI (under Wine
    // they grow unevenly: 16, 25, 35, 64 pixels high at 96, 120, 144, 192):
    // the unit of 16-pixel base units, and its 130 x 80 steps rounded up
    // to whole dialog units.
    EXPECT_EQ(dialogUnit, 5) << "the 96-DPI grid step";
    EXPECT_EQ(at96.cy, 80 * dialogUnit);
    EXPECT_GE(at96.cx, 130 * dialogUnit);
    EXPECT_LE(at96.cx, 130 * dialogUnit + 3);
  }
  // The layout spans 130 x 80 steps of the unit; nothing visible may be cut.
  EXPECT_GE(at96.cx, 130 * dialogUnit);
  EXPECT_GE(at96.cy, 80 * dialogUnit);
  // Scaled once: the client area is the 96-DPI one times DPI / 96.
  EXPECT_NEAR(R, Px(at96.cx), Slack());
  EXPECT_NEAR(B, Px(at96.cy), Slack());
  // The controls' font grows the same way: 8 points, -11 pixels at 96 DPI.
  LOGFONTW font = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, Px(-11));
  std::printf("DPI %d: dialogUnit %d, client %d x %d (at 96 DPI %ld x %ld), font %ld\n", dpi,
              dialogUnit, R, B, at96.cx, at96.cy, font.lfHeight);
}

TEST_F(MainLayout, FiftyControlsCreatedInOrderWithIdsClassesStylesAndTexts) {
  // As CreateWindowExW was called, seen by a hook.
  const std::vector<CreatedControl>& made = CreatedControls();
  // Both sizes are asserted before the loop, since it reads the two lists with the same index.
  ASSERT_EQ(made.size(), 50u);
  ASSERT_EQ(expected.size(), 50u);
  for (size_t i = 0; i < made.size(); ++i) {
    const Expected& e = expected[i];
    const CreatedControl& c = made[i];
    // Names the row in each failure message of this pass. PrintToString turns the wide text into
    // something a narrow stream can print.
    SCOPED_TRACE(testing::PrintToString(Describe(i, e)));
    EXPECT_EQ(c.id, e.id);
    // Window class names ignore case, so the comparison does too.
    EXPECT_EQ(lstrcmpiW(c.className.c_str(), e.className), 0) << testing::PrintToString(c.className);
    // The table leaves WS_CHILD out, so it is added here. The full style must match, unlike in the
    // next test, which can look only at the bits a living control keeps.
    EXPECT_EQ(c.style, e.style | WS_CHILD) << std::hex << "style " << c.style;
    // The system drops WS_EX_WINDOWEDGE of a child without a frame before
    // any hook sees it (Windows and Wine alike).
    EXPECT_EQ(c.exStyle, e.exStyle & ~WS_EX_WINDOWEDGE) << std::hex << "ex-style " << c.exStyle;
    EXPECT_EQ(c.text, TextFor(e));
    EXPECT_EQ(c.instance, GetModuleHandleW(nullptr));
  }
}

// Checks the living controls where the test before checked the requests. Together they tell a
// wrong creation call from a control that was changed afterwards.
TEST_F(MainLayout, ChildrenKeepCreationOrderClassesStylesAndFonts) {
  const std::vector<HWND> children = Children(dialog);
  const std::vector<CreatedControl>& made = CreatedControls();
  ASSERT_EQ(children.size(), 50u);
  ASSERT_EQ(made.size(), 50u);
  for (size_t i = 0; i < children.size(); ++i) {
    const Expected& e = expected[i];
    HWND child = children[i];
    SCOPED_TRACE(testing::PrintToString(Describe(i, e)));
    // Compares handles because several labels share the id 0, and an id alone could not show that
    // two of them had changed places.
    EXPECT_EQ(child, made[i].window) << "z-order (tab order) is creation order";
    EXPECT_EQ(GetDlgCtrlID(child), e.id);
    EXPECT_EQ(lstrcmpiW(ClassOf(child).c_str(), e.className), 0) << testing::PrintToString(ClassOf(child));
    const DWORD style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
    // No row expects WS_DISABLED but the mask contains it, so a control created disabled fails
    // here as well.
    EXPECT_EQ(style & kLiveStyleBits, (e.style | WS_CHILD) & kLiveStyleBits) << std::hex << style;
    EXPECT_TRUE(IsWindowEnabled(child)) << "every control starts enabled";
    // A control that was never given a font answers null, which is what the rows with font = false
    // expect.
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    if (e.font)
      EXPECT_EQ(font, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    else
      EXPECT_EQ(font, nullptr) << "divider and icon keep the system font";
  }
}

TEST_F(MainLayout, CaptionsInTheUiLanguage) {
  const std::vector<HWND> children = Children(dialog);
  ASSERT_EQ(children.size(), expected.size());
  for (size_t i = 0; i < children.size(); ++i) {
    const Expected& e = expected[i];
    // Combo texts ("method", "device") are not shown; the icon's text is its
    // name; the scan tests have rewritten the selection line.
    if (lstrcmpiW(e.className, L"ComboBox") == 0 || e.id == IDC_ICON || e.id == IDC_FILES_INFO)
      continue;
    // Labels expected to be empty, such as the divider and the mode note, are compared too, so
    // leftover text in them is noticed.
    EXPECT_EQ(TextOf(children[i]), TextFor(e)) << testing::PrintToString(Describe(i, e));
  }
  // The icon static shows the program icon, loaded by the name "i".
  HWND icon = GetDlgItem(dialog, IDC_ICON);
  // The answer is 0 when no icon is attached, for instance because the resource was not found.
  EXPECT_NE(SendMessageW(icon, STM_GETICON, 0, 0), 0);
}

TEST_F(MainLayout, PositionsAndSizesFollowTheUnitAndTheClientArea) {
  const std::vector<HWND> children = Children(dialog);
  const std::vector<CreatedControl>& made = CreatedControls();
  ASSERT_EQ(children.size(), expected.size());
  ASSERT_EQ(made.size(), expected.size());
  for (size_t i = 0; i < children.size(); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(testing::PrintToString(Describe(i, e)));
    // As asked of CreateWindowExW; a combo box's height includes its list.
    EXPECT_NEAR(made[i].x, e.x, Slack());
    EXPECT_NEAR(made[i].y, e.y, Slack());
    EXPECT_NEAR(made[i].width, e.w, Slack());
    EXPECT_NEAR(made[i].height, e.h, Slack());
    // And where the control now is; a combo box's window is its closed part.
    const RECT r = ClientRectOf(dialog, children[i]);
    EXPECT_NEAR(r.left, e.x, Slack());
    EXPECT_NEAR(r.top, e.y, Slack());
    EXPECT_NEAR(r.right - r.left, e.w, Slack());
    if (lstrcmpiW(e.className, L"ComboBox") == 0)
      EXPECT_LT(r.bottom - r.top, e.h);
    else
      EXPECT_NEAR(r.bottom - r.top, e.h, Slack());
  }
}

TEST_F(MainLayout, ListFillsTheLeftSideAndTheButtonRowSitsAboveTheBottom) {
  const int u = dialogUnit;
  const RECT list = ClientRectOf(dialog, GetDlgItem(dialog, IDC_FILES));
  EXPECT_EQ(list.left, 0);
  EXPECT_EQ(list.top, 0);
  EXPECT_NEAR(list.right, Px(60 * u), Slack());  // 300 pixels at u = 5 and 96 DPI
  EXPECT_EQ(list.bottom, B);
  for (int id : {int{IDOK}, int{IDC_TEST}, int{IDC_HTML}, int{IDC_PLAY}, int{IDCANCEL}}) {
    const RECT button = ClientRectOf(dialog, GetDlgItem(dialog, id));
    EXPECT_NEAR(B - button.top, Px(6 * u), Slack()) << "id " << id;  // 30 pixels at 96 DPI
  }
  EXPECT_NEAR(R - ClientRectOf(dialog, GetDlgItem(dialog, IDCANCEL)).right, Px(4), Slack());
  // Crop logo and the hidden buttons lie below the client area.
  EXPECT_GE(ClientRectOf(dialog, GetDlgItem(dialog, IDC_CROP_LOGO)).top, B);
  EXPECT_GE(ClientRectOf(dialog, GetDlgItem(dialog, IDM_HQ)).top, B);
}

// Moved to a screen of another DPI (WM_DPICHANGED, which Windows sends and
// Wine with its one DPI never does): the window takes the rectangle it is
// offered, and every control and font is the 96-DPI layout scaled to the
// new DPI; back on the first screen everything is as before.
TEST(MainWindowDpiChange, LaysTheWindowOutAgain) {
  HWND dialog = OpenMainDialog();  // the program's own dialog procedure
  ASSERT_NE(dialog, nullptr);
  const std::vector<Expected> expected = ExpectedAtScreenDpi();
  const int screen = ScreenDpi();
  const int other = screen == 144 ? 192 : 144;
  const std::vector<HWND> children = Children(dialog);
  ASSERT_EQ(children.size(), expected.size());
  RECT before = {};
  GetWindowRect(dialog, &before);
  // The size Windows asks for first: the 96-DPI client area scaled, plus a
  // frame at the new DPI.
  SIZE asked = {};
  ASSERT_TRUE(SendMessageW(dialog, WM_GETDPISCALEDSIZE, other, reinterpret_cast<LPARAM>(&asked)));
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_MSGRESULT), TRUE);
  const SIZE at96 = MainClientSizeAt96();
  EXPECT_GE(asked.cx, MulDiv(at96.cx, other, 96));
  EXPECT_GE(asked.cy, MulDiv(at96.cy, other, 96));
  EXPECT_LT(asked.cx, MulDiv(at96.cx, other, 96) + 40) << "the frame";
  EXPECT_LT(asked.cy, MulDiv(at96.cy, other, 96) + 80) << "frame and caption";

  const RECT suggested = {before.left + 10, before.top + 20, before.left + 10 + asked.cx,
                          before.top + 20 + asked.cy};
  SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
  RECT now = {};
  GetWindowRect(dialog, &now);
  EXPECT_TRUE(EqualRect(&now, &suggested)) << now.left << "," << now.top << " " << now.right << "," << now.bottom;
  const auto at = [](int value, int dpi) { return MulDiv(value, dpi, 96); };
  const std::vector<Expected> table = ExpectedControls(dialogUnit, at96.cx, at96.cy);
  for (size_t i = 0; i < children.size(); ++i) {
    const Expected& e = table[i];
    SCOPED_TRACE(testing::PrintToString(Describe(i, e)));
    const RECT r = ClientRectOf(dialog, children[i]);
    EXPECT_NEAR(r.left, at(e.x, other), 1);
    EXPECT_NEAR(r.top, at(e.y, other), 1);
    EXPECT_NEAR(r.right, at(e.x + e.w, other), 1);
    if (lstrcmpiW(e.className, L"ComboBox") != 0) EXPECT_NEAR(r.bottom, at(e.y + e.h, other), 1);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(children[i], WM_GETFONT, 0, 0));
    if (!e.font) continue;
    LOGFONTW seen = {};
    ASSERT_TRUE(GetObjectW(font, sizeof seen, &seen));
    EXPECT_EQ(seen.lfHeight, at(-11, other)) << "the 8-point font at the new DPI";
  }
  // A combo box with its list is as long as the table says, scaled.
  RECT dropped = {}, closed = {};
  SendDlgItemMessageW(dialog, IDC_EXTRA, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  GetWindowRect(GetDlgItem(dialog, IDC_EXTRA), &closed);
  const int whole = (dropped.bottom - dropped.top) + (closed.bottom - closed.top);
  EXPECT_NEAR(whole, at(80 * dialogUnit, other), 2);

  // Back: the window's own rectangle and DPI, and the stock font again.
  SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(screen, screen), reinterpret_cast<LPARAM>(&before));
  GetWindowRect(dialog, &now);
  EXPECT_TRUE(EqualRect(&now, &before));
  for (size_t i = 0; i < children.size(); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(testing::PrintToString(Describe(i, e)));
    const RECT r = ClientRectOf(dialog, children[i]);
    EXPECT_NEAR(r.left, e.x, Slack());
    EXPECT_NEAR(r.top, e.y, Slack());
    EXPECT_NEAR(r.right - r.left, e.w, Slack());
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(children[i], WM_GETFONT, 0, 0));
    if (e.font) EXPECT_EQ(font, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  }
  CloseMainDialog(dialog);
}

// The window opens inside the work area; where it is wider or higher than
// that (main_layout_small_screen: 150 % on an 800 x 600 screen), its left
// and top edges, with the caption and the system menu, stay on the screen.
TEST(MainWindowPlace, InsideTheWorkAreaOrAtItsTopLeft) {
  HWND dialog = OpenMainDialog();
  ASSERT_NE(dialog, nullptr);
  RECT work = {}, window = {};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  GetWindowRect(dialog, &window);
  SCOPED_TRACE(testing::Message() << "work area " << work.left << "," << work.top << " " << work.right << ","
                                  << work.bottom << "; window " << window.left << "," << window.top << " "
                                  << window.right << "," << window.bottom);
  if (window.right - window.left <= work.right - work.left) {
    EXPECT_GE(window.left, work.left);
    EXPECT_LE(window.right, work.right);
  } else {
    EXPECT_EQ(window.left, work.left);
  }
  if (window.bottom - window.top <= work.bottom - work.top) {
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.bottom, work.bottom);
  } else {
    EXPECT_EQ(window.top, work.top);
  }
  CloseMainDialog(dialog);
}

TEST_F(MainLayout, HiddenCommandButtonsAreInvisibleButEnabledWithoutTabStops) {
  const std::vector<HWND> children = Children(dialog);
  ASSERT_EQ(children.size(), 50u);
  int hidden = 0;
  for (size_t i = kFirstHidden; i <= kLastHidden; ++i) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(children[i], GWL_STYLE));
    EXPECT_FALSE(style & WS_VISIBLE) << i;
    EXPECT_FALSE(style & WS_TABSTOP) << i;
    EXPECT_TRUE(IsWindowEnabled(children[i])) << i;
    ++hidden;
  }
  EXPECT_EQ(hidden, 14);
  // Play exists twice: the visible button is the one the dialog finds first.
  EXPECT_EQ(GetDlgItem(dialog, IDC_PLAY), children[kVisiblePlay]);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_DEVICE)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_FILES_INFO)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_CROP_LOGO))) << "visible, but below the client area";
}

TEST_F(MainLayout, HiddenCommandButtonsSendTheirIdWhenClicked) {
  const std::vector<HWND> children = Children(dialog);
  ASSERT_EQ(children.size(), 50u);
  for (size_t i = kFirstHidden; i <= kLastHidden; ++i) {
    ReceivedCommands().clear();
    SendMessageW(children[i], BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(ReceivedCommands(), std::vector<int>{expected[i].id}) << "control #" << i + 1;
  }
  ReceivedCommands().clear();
}

TEST_F(MainLayout, TabOrderIsCreationOrder) {
  // Walk the tab stops as the dialog manager does and compare with the
  // visible WS_TABSTOP controls in creation order.
  std::vector<HWND> stops;
  for (HWND child : Children(dialog)) {
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    // The device list has WS_TABSTOP but is hidden, so the dialog manager passes over it and it
    // must not be counted here.
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE)) stops.push_back(child);
  }
  // Guards stops.front() against an empty list and keeps the walk from passing with next to
  // nothing to check.
  ASSERT_GE(stops.size(), 20u);
  HWND at = stops.front();
  for (size_t i = 1; i <= stops.size(); ++i) {
    at = GetNextDlgTabItem(dialog, at, FALSE);
    // The last step has to wrap around: with the 26 visible stops of the table, i = 26 gives index
    // 0, so Tab on the last control leads back to the first.
    EXPECT_EQ(at, stops[i % stops.size()]) << "after stop " << i - 1 << ", id "
                                            << GetDlgCtrlID(stops[i - 1]);
  }
}

TEST_F(MainLayout, PresetAndSizeListsWithTheirDefaults) {
  EXPECT_EQ(ComboBoxItems(dialog, IDC_PRESET), kPresetItems);
  // The index counts from 0. Index and text are both checked, so neither a reordered list nor a
  // renamed entry goes unnoticed.
  EXPECT_EQ(ComboSelection(dialog, IDC_PRESET), 4);
  EXPECT_EQ(ItemText(dialog, IDC_PRESET), L"medium*");
  EXPECT_EQ(ComboBoxItems(dialog, IDC_SIZE), kSizeItems);
  EXPECT_EQ(ComboSelection(dialog, IDC_SIZE), 4);
  EXPECT_EQ(ItemText(dialog, IDC_SIZE), L"HD720");
  EXPECT_TRUE(ComboBoxItems(dialog, IDC_DEVICE).empty());
  // The fixture has just emptied this list, so it is empty whatever earlier tests added.
  EXPECT_TRUE(ListBoxItems(dialog, IDC_FILES).empty());
}

TEST_F(MainLayout, ExtraLinesInTheUiLanguageAndLineZeroReplacesTheInitialText) {
  const std::vector<std::wstring> items = ComboBoxItems(dialog, IDC_EXTRA);
  ASSERT_EQ(items.size(), 29u);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i], uiGerman ? kExtraLines[i].german : kExtraLines[i].english) << "line " << i;
    // The lookup function and the combo box must agree line by line; the comparison is by text,
    // not by pointer.
    EXPECT_EQ(ExtraPresetLine(static_cast<int>(i)), items[i]);
    // Every line but 0 is argument, NBSP, pilcrow, NBSP, description.
    const size_t nbsp = items[i].find(L'\u00A0');
    if (i == 0) {
      EXPECT_EQ(nbsp, std::wstring::npos);
    } else {
      // Fatal, since substr with npos as its start would throw.
      ASSERT_NE(nbsp, std::wstring::npos) << "line " << i;
      // In "-r 16" the argument takes indices 0 to 4, so nbsp is 5 and the separator covers 5 to
      // 7.
      EXPECT_EQ(items[i].substr(nbsp, 3), L"\u00A0¶\u00A0") << "line " << i;
      EXPECT_NE(items[i][nbsp - 1], L' ') << "no blank before the NBSP, line " << i;
    }
  }
  // Valid lines are 0 to 28; the first index past either end must give null and not read outside
  // the table.
  EXPECT_EQ(ExtraPresetLine(29), nullptr);
  EXPECT_EQ(ExtraPresetLine(-1), nullptr);
  EXPECT_EQ(ComboSelection(dialog, IDC_EXTRA), 0);
  // Three decimal places: line 0, not the two-place creation text.
  EXPECT_EQ(ItemText(dialog, IDC_EXTRA), L"-ss 00:00:00.000  -t 00:03:00");
  // The shortcut lines other commands select.
  std::wstring line = items[6];
  // Works on a copy: StripDescription shortens the string it is given, and items is still needed
  // below.
  ASSERT_TRUE(StripDescription(line));
  EXPECT_EQ(line, L"-af \"volume=?dB\"");
  // These lines name ALT+F, ALT+K, ALT+8 and ALT+0. Moving a line in the list would make one of
  // these indices point to a text without a shortcut.
  for (int index : {1, 22, 27, 28}) EXPECT_NE(items[index].find(L"ALT+"), std::wstring::npos);
}

TEST_F(MainLayout, ListBoxSortsCaseInsensitively) {
  for (const wchar_t* name : {L"b.mp4", L"C.mkv", L"a.avi"})
    SendDlgItemMessageW(dialog, IDC_FILES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  // An ordinal sort would put "C.mkv" first, because capital letters have lower codes than small
  // ones.
  EXPECT_EQ(ListBoxItems(dialog, IDC_FILES), (std::vector<std::wstring>{L"a.avi", L"b.mp4", L"C.mkv"}));
  // Extended selection: several items at once.
  SendDlgItemMessageW(dialog, IDC_FILES, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 2));
  // The range includes both ends, so 0 to 2 selects three items. A list limited to one selection
  // would answer LB_ERR instead.
  EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FILES, LB_GETSELCOUNT, 0, 0), 3);
  SendDlgItemMessageW(dialog, IDC_FILES, LB_RESETCONTENT, 0, 0);
}

TEST_F(MainLayout, AltKeysFollowTheMnemonics) {
  HWND list = GetDlgItem(dialog, IDC_FILES);
  SetForegroundWindow(dialog);
  // The search for a mnemonic starts at the focused control, so a fixed starting point makes the
  // result for the shared key repeatable. The assertion below stops the test if the focus could
  // not be set.
  SetFocus(list);
  ASSERT_EQ(GetFocus(), list);
  ReceivedCommands().clear();
  if (!uiGerman) {
    // "&1. Source folder..." and "&1st file" share the 1. Windows' dialog
    // manager moves the focus between such duplicates without clicking;
    // Wine's clicks the first one after the focus. Either way Alt+1 lands
    // on one of the two and on nothing else.
    DeliverAltKey(dialog, L'1');
    // Focus and clicks are read together, because which of the two changes depends on the dialog
    // manager in use.
    const int focused = GetDlgCtrlID(GetFocus());
    const std::vector<int> clicked = ReceivedCommands();
    const auto isOne = [](int id) { return id == IDC_SOURCE || id == IDC_FIRST_FILE; };
    EXPECT_TRUE(isOne(focused) || (clicked.size() == 1 && isOne(clicked[0])))
        << "focus " << focused << ", clicks " << clicked.size();
    // Also covers the case where the focus alone satisfied the check above: a click on some other
    // button still fails.
    for (int id : clicked) EXPECT_TRUE(isOne(id)) << id;
  } else {
    // German: "&1. Quellordner..." alone has the 1, so Alt+1 clicks it.
    DeliverAltKey(dialog, L'1');
    EXPECT_EQ(ReceivedCommands(), std::vector<int>{IDC_SOURCE});
    ReceivedCommands().clear();
    // The German caption is "1. &Datei", so the first-file button answers to D there and the 1
    // stays unique. Mnemonics ignore case.
    DeliverAltKey(dialog, L'd');
    EXPECT_EQ(ReceivedCommands(), std::vector<int>{IDC_FIRST_FILE});
  }
  ReceivedCommands().clear();
  DeliverAltKey(dialog, L't');
  // "&Test: 15s" has the same mnemonic in both languages, so from here on the checks need no
  // branch.
  EXPECT_EQ(ReceivedCommands(), std::vector<int>{IDC_TEST});
  ReceivedCommands().clear();
  // The crop-logo button lies below the client area but is visible, so its
  // mnemonic works everywhere. (Wine's dialog manager skips the mnemonics
  // of invisible controls, which the hidden command buttons count on
  // Windows' honouring; their styles are checked above.)
  DeliverAltKey(dialog, L'x');
  EXPECT_EQ(ReceivedCommands(), std::vector<int>{IDC_CROP_LOGO});
  ReceivedCommands().clear();
}

// The real program: tavix.exe's window holds the same controls, in order.
TEST(MainWindowOfTavix, HasTheControlsInOrderWithTextsAndLayout) {
  ChooseUiLanguage();
  ComputeDialogUnit();
  ASSERT_EQ(uiGerman, StartedGerman());
  RunningTavix tavix;
  ASSERT_TRUE(StartTavix(tavix, L""));
  HWND window = tavix.window;
  Settle(window);
  const std::vector<Expected> rows = ExpectedAtScreenDpi();
  // Scaled once: the client area is the 96-DPI one times DPI / 96, and the
  // whole window lies in the work area (1366 x 768 at 125 %, 1920 x 1080 at
  // 150 % in the scaled runs).
  const SIZE at96 = MainClientSizeAt96();
  RECT client = {}, outer = {}, work = {};
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(client.right, Px(at96.cx), Slack());
  EXPECT_NEAR(client.bottom, Px(at96.cy), Slack());
  EXPECT_GE(outer.left, work.left);
  EXPECT_GE(outer.top, work.top);
  EXPECT_LE(outer.right, work.right);
  EXPECT_LE(outer.bottom, work.bottom);
  // Centred in the work area, as the template asks (DS_CENTER).
  EXPECT_NEAR((outer.left + outer.right) / 2, (work.left + work.right) / 2, 2);
  EXPECT_NEAR((outer.top + outer.bottom) / 2, (work.top + work.bottom) / 2, 2);
  std::printf("DPI %d: window %ld,%ld %ld x %ld, client %ld x %ld, work area %ld x %ld\n",
              ScreenDpi(), outer.left, outer.top, outer.right - outer.left,
              outer.bottom - outer.top, client.right, client.bottom, work.right - work.left,
              work.bottom - work.top);
  // A picture of it to look at: build/testwork/<entry>/window.bmp.
  EXPECT_TRUE(SaveWindowPicture(window, TestWorkFolder() + L"window.bmp"));
  const std::vector<HWND> children = Children(window);
  ASSERT_EQ(children.size(), rows.size());
  for (size_t i = 0; i < children.size(); ++i) {
    const Expected& e = rows[i];
    SCOPED_TRACE(testing::PrintToString(Describe(i, e)));
    EXPECT_EQ(GetDlgCtrlID(children[i]), e.id);
    EXPECT_EQ(lstrcmpiW(ClassOf(children[i]).c_str(), e.className), 0);
    const RECT r = ClientRectOf(window, children[i]);
    EXPECT_NEAR(r.left, e.x, Slack());
    EXPECT_NEAR(r.top, e.y, Slack());
    EXPECT_NEAR(r.right - r.left, e.w, Slack());
    // Captions of buttons and labels; the dialog procedure rewrites the
    // folder, status and note fields itself.
    if (e.english && lstrcmpiW(e.className, L"Button") == 0) {
      EXPECT_EQ(TextOf(children[i]), TextFor(e));
    }
  }
  EXPECT_EQ(ComboBoxItems(window, IDC_PRESET), kPresetItems);
  EXPECT_EQ(ComboSelection(window, IDC_PRESET), 4);
  EXPECT_EQ(ComboBoxItems(window, IDC_SIZE), kSizeItems);
  EXPECT_EQ(ComboSelection(window, IDC_SIZE), 4);
  const std::vector<std::wstring> extra = ComboBoxItems(window, IDC_EXTRA);
  ASSERT_EQ(extra.size(), 29u);
  EXPECT_EQ(extra[15], uiGerman ? kExtraLines[15].german : kExtraLines[15].english);
  EXPECT_EQ(ItemText(window, IDC_EXTRA), L"-ss 00:00:00.000  -t 00:03:00");
  EXPECT_FALSE(IsItemVisible(window, IDC_DEVICE));
  EXPECT_TRUE(IsItemVisible(window, IDC_FILES));
  EXPECT_EQ(CloseTavix(tavix), 0u);
}

}  // namespace
