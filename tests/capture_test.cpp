// Capture-device listing (fixtures in the DirectShow output formats of FFmpeg
// 4.1 to 7.1 and FFmpeg.exe's real listing under Wine) and desktop recording
// with the real FFmpeg.exe on the test display.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "capture/capture_devices.h"
#include "capture/screen_recording.h"
#include "core/startup.h"
#include "core/state.h"
#include "jobs/console_runner.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/job_controls.h"
#include "mainwindow/main_controls.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

// The main window's controls in a dialog of the test's own, made from the
// program's template: the recording reads them (ReadRecordingOptions) and
// the listing fills the device list.
INT_PTR CALLBACK HostProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  // WM_INITDIALOG arrives before CreateDialogIndirectParamW returns, so Host() hands out a dialog
  // whose controls already exist.
  if (message == WM_INITDIALOG) {
    CreateMainControls(dialog);
    return TRUE;
  }
  // FALSE leaves the message to the dialog manager's default handling.
  return FALSE;
}

// One dialog serves all tests of the process. Its device list, check boxes and texts carry over
// from test to test, so a test sets each control it depends on itself.
HWND host = nullptr;

// Creates the dialog on first use and returns the same one afterwards. A failed creation leaves
// null in host, so the next call tries again; SetUp stops the test in that case.
HWND Host() {
  if (!host) {
    ComputeDialogUnit();
    host = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), FillMainTemplate(), nullptr,
                                      HostProc, 0);
  }
  return host;
}

// Returns the device list's entries in list order, read back from the combo box itself, so the
// tests compare what a user would see.
std::vector<std::wstring> DeviceItems() {
  HWND list = GetDlgItem(Host(), IDC_DEVICE);
  std::vector<std::wstring> items;
  const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // The extra character makes room for the terminating null that CB_GETLBTEXT writes: "One
    // blank" has 9 characters and needs a buffer of 10.
    std::wstring text(static_cast<size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    // The message runs while the buffer still has its full size, then the string is cut to the
    // copied length. Without the cut a trailing null would stay in the string and every comparison
    // would fail.
    text.resize(static_cast<size_t>(
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    items.push_back(text);
  }
  return items;
}

// Returns the text of the selected entry. "(none)" means no selection at all, which differs from
// the selected no-audio entry that a filled list falls back to.
std::wstring SelectedDevice() {
  HWND list = GetDlgItem(Host(), IDC_DEVICE);
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  // CB_ERR must be caught first, as it is no valid index for the text messages below.
  if (index == CB_ERR) return L"(none)";
  std::wstring text(static_cast<size_t>(SendMessageW(list, CB_GETLBTEXTLEN, index, 0)) + 1,
                    L'\0');
  text.resize(static_cast<size_t>(
      SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

// FFmpeg 4.1's stderr for "-list_devices true -f dshow -i dummy" on Windows
// (CR LF line ends), with the given UTF-8 device names.
struct Device {
  // UTF-8 bytes, put between the quotes as they are. A quotation mark inside the name would not be
  // escaped.
  std::string name;
  std::string alternative;
};

// The result has the banner, the video section, the audio section and the closing line. A section
// without devices gets FFmpeg's "Could not enumerate" line instead, so two empty vectors still
// give a complete listing.
std::string Listing(const std::vector<Device>& video, const std::vector<Device>& audio) {
  const std::string prefix = "[dshow @ 000000000041c000] ";
  // The banner lines carry no "[dshow" prefix, so a reader has to pass over them before it reaches
  // the first header.
  std::string text =
      "ffmpeg version 4.1 Copyright (c) 2000-2018 the FFmpeg developers\r\n"
      "  built with gcc 8.2.1 (GCC) 20181201\r\n"
      "  configuration: --enable-gpl --enable-version3 --enable-sdl2 --enable-libx264\r\n"
      "  libavutil      56. 22.100 / 56. 22.100\r\n"
      "  libavcodec     58. 35.100 / 58. 35.100\r\n"
      "  libavformat    58. 20.100 / 58. 20.100\r\n"
      "  libavdevice    58.  5.100 / 58.  5.100\r\n";
  text += prefix + "DirectShow video devices (some may be both video and audio devices)\r\n";
  if (video.empty()) text += prefix + "Could not enumerate video devices (or none found).\r\n";
  for (const Device& d : video) {
    // The prefix ends in a blank and the literal adds another, so the quote follows two blanks, as
    // in FFmpeg's own output.
    text += prefix + " \"" + d.name + "\"\r\n";
    // This line holds a quoted text too, but words stand between the prefix and the quote. That is
    // what keeps it from being taken for a second device.
    text += prefix + "    Alternative name \"" + d.alternative + "\"\r\n";
  }
  text += prefix + "DirectShow audio devices\r\n";
  if (audio.empty()) text += prefix + "Could not enumerate audio only devices (or none found).\r\n";
  for (const Device& d : audio) {
    text += prefix + " \"" + d.name + "\"\r\n";
    text += prefix + "    Alternative name \"" + d.alternative + "\"\r\n";
  }
  text += "dummy: Immediate exit requested\r\n";
  return text;
}

// Shared by the audio devices of the fixtures, even by two in one listing: the tests compare
// display names only, so it need not be unique.
const char* const kWaveAlt = "@device_cm_{33D9A762-90C8-11D0-BD43-00A0C911CE86}\\wave_{5A1C1E8A-3B8F-4C4E-9C4D-1E2F3A4B5C6D}";
const char* const kCameraAlt =
    "@device_pnp_\\\\?\\usb#vid_04f2&pid_b5ce&mi_00#6&2b6ac4a&0&0000#{65e8773d-8f56-11d0-a3b9-"
    "00a0c9223196}\\global";

// The static makes FreshFolder run once per process. Later calls return the same path, so files
// written by earlier fills stay in place until they are overwritten.
std::wstring FixtureFolder() {
  static const std::wstring folder = FreshFolder(L"capture_fixtures");
  return folder;
}

// Sends a listing through the same route as the program: bytes into a file, then
// FillCaptureDevices on that file. The text is written as bytes, so UTF-8 names and CR LF reach
// the parser unchanged.
void FillFrom(const std::string& listing) {
  const std::wstring path = FixtureFolder() + L"DsDevs.txt";
  WriteFileBytes(path, listing);
  FillCaptureDevices(GetDlgItem(Host(), IDC_DEVICE), path);
}

class CaptureTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use Host()
    // without checking it.
    ASSERT_NE(Host(), nullptr);
    // The language flag is global to the program, and the expected texts are English unless a test
    // switches it.
    uiGerman = false;
    // A recording leaves the window minimised. Restoring it here lets the later IsIconic check
    // show that the recording under test minimised it.
    ShowWindow(Host(), SW_RESTORE);
  }
  // Runs after a failed ASSERT as well, so a test that stops while German is on does not affect
  // the next one.
  void TearDown() override { uiGerman = false; }
};

TEST_F(CaptureTest, DeviceNameIsTheQuotedTextOfTheLine) {
  struct Case {
    std::string line;
    std::wstring name;
  };
  // The literal with \xB3 is split before "fono" because f is a hexadecimal digit and would
  // otherwise be read as part of the escape.
  const Case cases[] = {
      {"[dshow @ 000000000041c000]  \"Mikrofon (USB Audio)\"\n", L"Mikrofon (USB Audio)"},
      {"[dshow @ 000000000041c000]  \"Mikrofon (USB Audio)\" trailing\n", L"Mikrofon (USB Audio)"},
      // No closing quote: up to the line's last character, which is left out.
      {"[dshow @ 000000000041c000]  \"Broken name\n", L"Broken name"},
      {"[dshow @ 000000000041c000]  \"Broken name", L"Broken nam"},
      {"[dshow @ 000000000041c000]  \"\"\n", L""},
      // FFmpeg writes the names as UTF-8.
      {"[dshow @ 000000000041c000]  \"Micr\xC3\xB3" "fono (\xCE\xA9-Array \xE9\xBA\xA6)\"\n",
       L"Micr\u00F3fono (\u03A9-Array \u9EA6)"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeviceNameFromLine(c.line), c.name) << c.line;
}

// The cases fix the order of preference: German microphone names, English ones, internal, then
// digital inputs. Without a match the no-audio entry is selected, so stereo mix or line in is
// never chosen by default.
TEST_F(CaptureTest, FillsEveryDeviceAndPrefersAMicrophone) {
  struct Case {
    const char* what;
    std::vector<Device> video, audio;
    std::vector<std::wstring> items;  // before the no-audio entry
    std::wstring selected;
  };
  const std::wstring none = L"<no audio recording>";
  const Case cases[] = {
      {"microphone before stereo mix",
       {},
       {{"Mikrofonarray (Realtek High Definition Audio)", kWaveAlt},
        {"Stereomix (Realtek High Definition Audio)", kWaveAlt}},
       {L"Mikrofonarray (Realtek High Definition Audio)",
        L"Stereomix (Realtek High Definition Audio)"},
       L"Mikrofonarray (Realtek High Definition Audio)"},
      {"digital input when there is no microphone",
       {},
       {{"Stereo Mix (Realtek)", kWaveAlt}, {"Digital Audio (S/PDIF)", kWaveAlt}},
       {L"Stereo Mix (Realtek)", L"Digital Audio (S/PDIF)"},
       L"Digital Audio (S/PDIF)"},
      {"no device lines", {}, {}, {}, none},
      {"nothing preferred: no audio rather than the first entry",
       {},
       {{"Line In (USB Audio CODEC)", kWaveAlt}, {"Stereo Mix (Realtek)", kWaveAlt}},
       {L"Line In (USB Audio CODEC)", L"Stereo Mix (Realtek)"},
       none},
      {"the prefix order decides, not the list order",
       {},
       {{"Digital Audio (S/PDIF)", kWaveAlt},
        {"Internal AUX Jack (Conexant)", kWaveAlt},
        {"Microphone Array (Intel SST)", kWaveAlt}},
       {L"Digital Audio (S/PDIF)", L"Internal AUX Jack (Conexant)",
        L"Microphone Array (Intel SST)"},
       L"Microphone Array (Intel SST)"},
      {"internal before digital",
       {},
       {{"Digital Audio (S/PDIF)", kWaveAlt}, {"Internal AUX Jack (Conexant)", kWaveAlt}},
       {L"Digital Audio (S/PDIF)", L"Internal AUX Jack (Conexant)"},
       L"Internal AUX Jack (Conexant)"},
      {"German before English microphone names, case ignored",
       {},
       {{"MICROPHONE (USB)", kWaveAlt}, {"mikrofon (Webcam C270)", kWaveAlt}},
       {L"MICROPHONE (USB)", L"mikrofon (Webcam C270)"},
       L"mikrofon (Webcam C270)"},
      {"video devices are listed as well",
       {{"Integrated Camera", kCameraAlt}},
       {{"Mikrofon (USB Audio)", kWaveAlt}},
       {L"Integrated Camera", L"Mikrofon (USB Audio)"},
       L"Mikrofon (USB Audio)"},
      {"a name outside the ANSI code page stays whole",
       {},
       {{"Stereo Mix (Realtek)", kWaveAlt},
        {"Mikrofon \xCE\xA9 (\xE9\xBA\xA6\xE5\x85\x8B\xE9\xA3\x8E)", kWaveAlt}},
       {L"Stereo Mix (Realtek)", L"Mikrofon \u03A9 (\u9EA6\u514B\u98CE)"},
       L"Mikrofon \u03A9 (\u9EA6\u514B\u98CE)"},
  };
  // All cases fill the same combo box, so each one also shows that the entries of the case before
  // are gone.
  for (const Case& c : cases) {
    FillFrom(Listing(c.video, c.audio));
    std::vector<std::wstring> expected = c.items;
    // The no-audio entry comes last, after the devices in the order of the listing.
    expected.push_back(none);
    EXPECT_EQ(DeviceItems(), expected) << c.what;
    EXPECT_EQ(SelectedDevice(), c.selected) << c.what;
  }
}

// The three fills run on one list without a reset between them, so FillCaptureDevices itself has
// to remove the old entries.
TEST_F(CaptureTest, RefillReplacesTheListAndSpeaksGerman) {
  FillFrom(Listing({}, {{"Stereomix (Realtek)", kWaveAlt}}));
  // The switch happens between two fills: the English no-audio entry of the first one must be
  // replaced along with its device.
  uiGerman = true;
  FillFrom(Listing({}, {{"Mikrofon (USB Audio)", kWaveAlt}}));
  EXPECT_EQ(DeviceItems(),
            (std::vector<std::wstring>{L"Mikrofon (USB Audio)", L"<kein Audio-Mitschnitt>"}));
  FillFrom(Listing({}, {}));
  EXPECT_EQ(DeviceItems(), (std::vector<std::wstring>{L"<kein Audio-Mitschnitt>"}));
  EXPECT_EQ(SelectedDevice(), L"<kein Audio-Mitschnitt>");
  // An unreadable listing leaves the no-audio entry only.
  uiGerman = false;
  // No test writes missing.txt. The list still holds the German entry at this point, so the
  // English one proves that a failed read refills the list too.
  FillCaptureDevices(GetDlgItem(Host(), IDC_DEVICE), FixtureFolder() + L"missing.txt");
  EXPECT_EQ(DeviceItems(), (std::vector<std::wstring>{L"<no audio recording>"}));
}

TEST_F(CaptureTest, ADeviceLineIsAQuotedNameAfterTheLogPrefix) {
  // FFmpeg writes a blank of its own after the prefix's blank; one blank counts too.
  FillFrom("[dshow @ 000000000041c000] DirectShow audio devices\r\n"
           "[dshow @ 000000000041c000] \"One blank\"\r\n"
           "[dshow @ 000000000041c000]  \"Two blanks\"\r\n"
           "[dshow @ 000000000041c000]     Alternative name \"@device_cm_{33D9A762}\\wave_{1}\"\r\n"
           "[dshow @ 000000000041c000] Could not enumerate audio only devices (or none found).\r\n"
           "Guessed Channel Layout for Input Stream #0.0 : \"stereo\"\r\n"
           "[dshow @ 000000000041c000]x\"no blank\"\r\n"
           "[dshow @ 000000000041c000]  \"Last line without end\"");
  // The lines that drop out are the header, the alternative name, the "Could not enumerate" line,
  // the line without the log prefix and the one with x in place of the blank. The last device
  // counts although no line end follows its closing quote.
  EXPECT_EQ(DeviceItems(), (std::vector<std::wstring>{L"One blank", L"Two blanks",
                                                      L"Last line without end",
                                                      L"<no audio recording>"}));
}

TEST_F(CaptureTest, RecognisesADeviceListing) {
  // A listing without any device is still a listing: it means that FFmpeg ran and found nothing,
  // unlike the failures below.
  EXPECT_TRUE(HoldsDeviceListing(Listing({}, {})));
  EXPECT_TRUE(HoldsDeviceListing(Listing({}, {{"Mikrofon (USB Audio)", kWaveAlt}})));
  EXPECT_FALSE(HoldsDeviceListing(""));
  EXPECT_FALSE(HoldsDeviceListing("Unknown input format: 'dshow'\r\n"));
  // The wording is close to the "video devices (or none found)" line accepted further down, but
  // this one reports that the enumeration itself failed.
  EXPECT_FALSE(HoldsDeviceListing("[dshow @ 000000000041c000] Could not enumerate system devices.\r\n"));
  // FFmpeg 5.0 and later: no headers, a device line is the listing.
  EXPECT_TRUE(HoldsDeviceListing("[dshow @ 000001c27a05e900] \"Mikrofon (USB Audio)\" (audio)\r\n"
                                 "[dshow @ 000001c27a05e900]   Alternative name \"@device_cm_{1}\"\r\n"
                                 "dummy: Immediate exit requested\r\n"));
  EXPECT_TRUE(HoldsDeviceListing(
      "[dshow @ 000001c27a05e900] Could not enumerate video devices (or none found).\r\n"));
  // An alternative name alone, or a quoted name outside the log prefix, is none.
  EXPECT_FALSE(HoldsDeviceListing("[dshow @ 000001c27a05e900]   Alternative name \"@device_cm_{1}\"\r\n"));
  // The prefix, one blank and a quoted text give this line the shape of a device line, yet the
  // text is an alternative name, so it must not count.
  EXPECT_FALSE(HoldsDeviceListing("[dshow @ 000001c27a05e900] \"@device_cm_{1}\\wave_{2}\"\r\n"));
  EXPECT_FALSE(HoldsDeviceListing("Guessed Channel Layout for Input Stream #0.0 : \"stereo\"\r\n"));
}

// The listings of FFmpeg 4.1 to 7.1 (tests/fixtures/ffmpeg/VERSION/): 4.x
// heads the kinds with "DirectShow ... devices" lines, 5.0 and later write
// "Name" (audio) per device, an indented alternative name, and other last
// lines. Each gives the same list.
TEST_F(CaptureTest, ReadsTheListingOfEachVersion) {
  for (const wchar_t* version : {L"4.1", L"5.1", L"6.1", L"7.1"}) {
    // The assertions are the same lines for each version; the trace adds the version to a failure
    // message.
    SCOPED_TRACE(Utf8(version));
    const std::wstring folder = RecordedOutputFolder(version);
    const std::wstring devices = folder + L"dshow_devices.txt";
    const std::wstring none = folder + L"dshow_none.txt";
    EXPECT_TRUE(HoldsDeviceListing(ReadFileBytes(devices)));
    EXPECT_TRUE(HoldsDeviceListing(ReadFileBytes(none)));
    FillCaptureDevices(GetDlgItem(Host(), IDC_DEVICE), devices);
    // Stereomix stands before the microphone in the list, so the selection checked below cannot
    // come from simply taking the first audio device.
    EXPECT_EQ(DeviceItems(), (std::vector<std::wstring>{L"Integrated Camera",
                                                        L"Stereomix (Realtek(R) Audio)",
                                                        L"Mikrofonarray (Realtek(R) Audio)",
                                                        L"<no audio recording>"}));
    EXPECT_EQ(SelectedDevice(), L"Mikrofonarray (Realtek(R) Audio)");
    // Goes into the list that was just filled, so the three devices have to disappear.
    FillCaptureDevices(GetDlgItem(Host(), IDC_DEVICE), none);
    EXPECT_EQ(DeviceItems(), (std::vector<std::wstring>{L"<no audio recording>"}));
  }
}

TEST_F(CaptureTest, RealListingFillsTheListThoughFFmpegEndsNonZero) {
  programFolder = BinFolder();
  // Percent signs, ampersand, caret and exclamation mark in the temporary
  // folder reach no command interpreter: the listing lands at the literal path.
  const std::wstring name = L"capture tmp 100% & ^ !x %OS%";
  tempFolder = FreshFolder(name);
  // The name the folder would have if a command interpreter replaced %OS% with its usual value,
  // Windows_NT.
  const std::wstring expanded = TestWorkFolder() + L"capture tmp 100% & ^ !x Windows_NT";
  // Removes a folder left by an earlier run, so that the check after the listing speaks for this
  // run only.
  RemoveDirectoryW(expanded.c_str());
  HWND list = GetDlgItem(Host(), IDC_DEVICE);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  // If the listing were given up because of FFmpeg's exit code, this entry would still be there
  // afterwards.
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"stale entry"));

  ListCaptureDevices(Host(), GetDlgItem(Host(), IDC_DEVICE));

  // INVALID_FILE_ATTRIBUTES means that the path does not exist, so %OS% was not expanded on the
  // way.
  EXPECT_EQ(GetFileAttributesW(expanded.c_str()), INVALID_FILE_ATTRIBUTES);
  // Wine offers no DirectShow capture device.
  EXPECT_EQ(DeviceItems(), (std::vector<std::wstring>{L"<no audio recording>"}));
  EXPECT_EQ(SelectedDevice(), L"<no audio recording>");
  // The listing was read from the literal folder and then removed; Wine's
  // console host may hold it a moment longer.
  EXPECT_TRUE(NoFileMatchesWithin(tempFolder + L"*DsDevs.txt", 20000))
      << "the listing is still in the temporary folder after 20 s";
  tempFolder.clear();
}

// Fields without a parameter, the day of the week and the milliseconds, stay zero.
SYSTEMTIME Time(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME t = {};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

// Every field has a fixed width, the year four digits: 987 becomes 0987. The stamp is therefore 19
// characters long, which the recording test relies on when it splits a file name.
TEST_F(CaptureTest, TimestampPadsEveryField) {
  EXPECT_EQ(CaptureTimestamp(Time(2024, 3, 7, 14, 5, 9)), L"2024-03-07@14-05-09");
  EXPECT_EQ(CaptureTimestamp(Time(987, 1, 2, 3, 4, 5)), L"0987-01-02@03-04-05");
  EXPECT_EQ(CaptureTimestamp(Time(2026, 12, 31, 23, 59, 59)), L"2026-12-31@23-59-59");
}

TEST_F(CaptureTest, BuildsTheRecordingCommand) {
  struct Case {
    const char* what;
    std::string listing;  // fills IDC_DEVICE
    bool extraOn;
    std::wstring extra;
    std::wstring expected;
  };
  const std::string mike = Listing({}, {{"Mikrofon (USB Audio)", kWaveAlt}});
  const std::string nothing = Listing({}, {});
  // The target folder ends in a backslash and the command adds one before the name, so two stand
  // there.
  const std::wstring file = L"\"D:\\rec\\\\2024-03-07@14-05-09-ScreenCapture.mp4\"";
  const std::wstring withAudio =
      L"FFmpeg.exe -y -f gdigrab -i desktop   -f dshow -i audio=\"Mikrofon (USB Audio)\" "
      L"-filter_complex amix=inputs=1 -c:v libx264 -pix_fmt yuv420p -preset ultrafast  ";
  const std::wstring withoutAudio = L"FFmpeg.exe -y -f gdigrab -i desktop  -an ";
  // With Cut/Extra off the typed "-r 24" is ignored and "-r 16 " is used. That text ends in a
  // blank and another follows it, which explains the two blanks after 16. In the preset case
  // everything from the no-break space before the pilcrow is dropped, leaving "-r 16".
  const Case cases[] = {
      {"audio, Cut/Extra off", mike, false, L"-r 24",
       withAudio + L"-r 16  -c:a aac -b:a 96k -f mp4 " + file},
      {"audio, Cut/Extra on", mike, true, L"-r 24",
       withAudio + L"-r 24 -c:a aac -b:a 96k -f mp4 " + file},
      {"no audio, Cut/Extra on", nothing, true, L"-r 24", withoutAudio + L"-r 24 -f mp4 " + file},
      {"no audio, Cut/Extra off", nothing, false, L"-r 24",
       withoutAudio + L"-r 16  -f mp4 " + file},
      {"a bare -r is 16", nothing, true, L"-r ", withoutAudio + L"-r 16  -f mp4 " + file},
      {"a bare -R too", nothing, true, L"-R ", withoutAudio + L"-r 16  -f mp4 " + file},
      {"-r without blank is kept", nothing, true, L"-r", withoutAudio + L"-r -f mp4 " + file},
      {"a preset line loses its description", nothing, true,
       L"-r 16\u00A0\u00B6\u00A0Video Low Framerate", withoutAudio + L"-r 16 -f mp4 " + file},
      {"a non-ANSI device name reaches FFmpeg whole",
       Listing({}, {{"Mikrofon \xCE\xA9 (\xE9\xBA\xA6)", kWaveAlt}}), false, L"",
       L"FFmpeg.exe -y -f gdigrab -i desktop   -f dshow -i audio=\"Mikrofon \u03A9 "
       L"(\u9EA6)\" -filter_complex amix=inputs=1 -c:v libx264 -pix_fmt yuv420p -preset "
       L"ultrafast  -r 16  -c:a aac -b:a 96k -f mp4 " + file},
  };
  // The file name in each expected command starts with this folder, so it has to be set before the
  // first command is built.
  targetFolder = L"D:\\rec\\";
  for (const Case& c : cases) {
    FillFrom(c.listing);
    CheckDlgButton(Host(), IDC_EXTRA_ON, c.extraOn ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextW(Host(), IDC_EXTRA, c.extra.c_str());
    // The options are read from the controls anew for each case, and the fixed time makes the file
    // name predictable.
    EXPECT_EQ(BuildRecordingCommand(ReadRecordingOptions(Host()), Time(2024, 3, 7, 14, 5, 9)),
              c.expected)
        << c.what;
  }
  // An empty device list records without sound: FFmpeg refuses audio="".
  SendDlgItemMessageW(Host(), IDC_DEVICE, CB_RESETCONTENT, 0, 0);
  // Cut/Extra is set again because the loop leaves the state of its last case behind.
  CheckDlgButton(Host(), IDC_EXTRA_ON, BST_UNCHECKED);
  EXPECT_EQ(BuildRecordingCommand(ReadRecordingOptions(Host()), Time(2024, 3, 7, 14, 5, 9)),
            withoutAudio + L"-r 16  -f mp4 " + file);
}

// Local time in the format of the recording's file name, so that the two can be compared directly.
std::wstring Now() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return CaptureTimestamp(now);
}

// FFmpeg repeats its progress line, so the last "frame=" holds the final count. atoi skips the
// padding: "frame=   72 fps" gives 72. Without a progress line the result is -1, which fails the
// lower bound in the test.
int LastFrameCount(const std::string& output) {
  const size_t at = output.rfind("frame=");
  if (at == std::string::npos) return -1;
  return atoi(output.c_str() + at + 6);
}

TEST_F(CaptureTest, RecordsTheDesktopWithoutAudio) {
  programFolder = BinFolder();
  // The command names FFmpeg.exe without a path.
  SetCurrentDirectoryW(programFolder.c_str());
  targetFolder = FreshFolder(L"capture_recording");
  FillFrom(Listing({}, {}));
  // The typed options count only while this box is checked. Without "-t 3" the desktop recording
  // would have no end.
  CheckDlgButton(Host(), IDC_EXTRA_ON, BST_CHECKED);
  SetDlgItemTextW(Host(), IDC_EXTRA, L"-r 24 -t 3");
  // Checked before the start, since a selected device would turn this into a recording with sound.
  ASSERT_EQ(SelectedDevice(), L"<no audio recording>");

  // The times taken before and after the call enclose the moment at which the file name is formed.
  const std::wstring before = Now();
  const int result = RecordScreen(Host(), GetDlgItem(Host(), IDC_STATUS), ReadRecordingOptions(Host()));
  const std::wstring after = Now();
  EXPECT_TRUE(IsIconic(Host()));
  ASSERT_EQ(result, 0);

  const std::vector<std::wstring> files = FilesIn(targetFolder);
  // Fatal, because files[0] is read next.
  ASSERT_EQ(files.size(), 1u);
  const std::wstring& name = files[0];
  const std::wstring suffix = L"-ScreenCapture.mp4";
  // 19 is the length of a stamp such as 2024-03-07@14-05-09. The check also keeps the substr calls
  // below within the name.
  ASSERT_EQ(name.size(), 19 + suffix.size()) << Utf8(name);
  EXPECT_EQ(name.substr(19), suffix);
  const std::wstring stamp = name.substr(0, 19);
  // Comparing the strings compares the times, because the fields run from year to second and are
  // padded with zeros.
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  EXPECT_EQ(LastStartedCommand(), L"FFmpeg.exe -y -f gdigrab -i desktop  -an -r 24 -t 3 -f mp4 \"" +
                             targetFolder + L"\\" + name + L"\"");
  wchar_t status[4096] = {};
  GetDlgItemTextW(Host(), IDC_STATUS, status, 4096);
  // The status line shows the very command that was started.
  EXPECT_EQ(std::wstring(status), LastStartedCommand());

  // FFmpeg itself reads the whole file back.
  const ProgramResult probe = RunFfmpegTool(L"-hide_banner -i " +
                                         Quoted(targetFolder + name) + L" -f null -");
  // Output to "-f null -" decodes every frame and discards it, so damage anywhere in the file can
  // show, not just in its header.
  ASSERT_TRUE(probe.started);
  EXPECT_EQ(probe.exitCode, 0u) << probe.output;
  EXPECT_NE(probe.output.find("Input #0, mov,mp4,m4a,3gp,3g2,mj2"), std::string::npos)
      << probe.output;
  EXPECT_NE(probe.output.find("Video: h264"), std::string::npos) << probe.output;
  EXPECT_NE(probe.output.find("24 fps"), std::string::npos) << probe.output;
  EXPECT_EQ(probe.output.find("Audio:"), std::string::npos) << probe.output;
  // -t 3 at 24 fps ends it at 72 frames; a busy machine grabs fewer (64 of
  // 72 were seen under heavy load), so only the upper end is exact.
  const int frames = LastFrameCount(probe.output);
  // 24 frames are one second's worth, a low bar that still rules out a recording that stopped
  // right away.
  EXPECT_GE(frames, 24) << probe.output;
  EXPECT_LE(frames, 73) << probe.output;
}

// Holds Shift down for GetKeyState of this thread.
struct ShiftDown {
  // The state of all 256 virtual keys before the change, kept for the destructor.
  BYTE saved[256] = {};
  // SetKeyboardState changes the calling thread's key table only, so the object has to be created
  // on the thread that calls RecordScreen.
  ShiftDown() {
    GetKeyboardState(saved);
    BYTE keys[256];
    memcpy(keys, saved, sizeof keys);
    // The high bit 0x80 marks a key as down. Shift is set both as the general key and as the left
    // one.
    keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
    SetKeyboardState(keys);
  }
  // Puts the old table back at the end of the scope, so Shift does not stay down for later tests.
  ~ShiftDown() { SetKeyboardState(saved); }
};

// Carries the window found by FindCommandBox back through the LPARAM. Null means that no box is
// open yet.
struct BoxState {
  HWND box = nullptr;
};

// FALSE ends the enumeration at the first match and TRUE goes on to the next window. Only a
// visible window counts, so the box is not answered before it is on the screen.
BOOL CALLBACK FindCommandBox(HWND window, LPARAM lParam) {
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, 64);
  if (IsWindowVisible(window) && lstrcmpW(caption, L"FFmpeg command line:") == 0) {
    reinterpret_cast<BoxState*>(lParam)->box = window;
    return FALSE;
  }
  return TRUE;
}

// RecordScreen blocks this thread while the message box is open, so a second thread has to find
// the box, read its text and press OK.
TEST_F(CaptureTest, ShiftShowsTheCommandBeforeRecording) {
  programFolder = BinFolder();
  SetCurrentDirectoryW(programFolder.c_str());
  targetFolder = FreshFolder(L"capture_shift");
  // Wine has no such device: FFmpeg starts and fails to open it.
  FillFrom(Listing({}, {{"Mikrofon (USB Audio)", kWaveAlt}}));
  // Also keeps the options that an earlier test may have typed into the Extra field out of this
  // command.
  CheckDlgButton(Host(), IDC_EXTRA_ON, BST_UNCHECKED);
  // (The no-audio form would record without end here.)
  ASSERT_EQ(SelectedDevice(), L"Mikrofon (USB Audio)");

  // Taken here because the same call inside the lambda would give the id of the answering thread,
  // which owns no box.
  const DWORD self = GetCurrentThreadId();
  std::wstring boxText;
  // Used in both directions: the helper sets it once it has pressed OK, and the test sets it to
  // end the polling when no box came.
  std::atomic<bool> answered{false};
  std::thread answerer([&] {
    // 750 rounds of 20 ms give the box about 15 seconds to appear.
    for (int i = 0; i < 750 && !answered; ++i) {
      BoxState state;
      EnumThreadWindows(self, FindCommandBox, reinterpret_cast<LPARAM>(&state));
      if (state.box) {
        wchar_t text[4096] = {};
        // 0xFFFF is the control id of the text in a standard message box.
        GetDlgItemTextW(state.box, 0xFFFF, text, 4096);
        // Written before answered is set and read only after the join, so the string needs no
        // lock.
        boxText = text;
        // Posted rather than sent, so the helper does not wait for the box to close. The message
        // has the same effect as a click on OK.
        PostMessageW(state.box, WM_COMMAND, IDOK, 0);
        answered = true;
      }
      Sleep(20);
    }
  });
  int result;
  {
    // The inner scope limits the held Shift key to the recording call.
    ShiftDown shift;
    result = RecordScreen(Host(), GetDlgItem(Host(), IDC_STATUS), ReadRecordingOptions(Host()));
  }
  // Saved first, because the next line sets the flag whether or not a box was answered.
  const bool wasAnswered = answered;
  answered = true;
  // Has to come before the first ASSERT: leaving the function with a thread that can still be
  // joined would end the whole process.
  answerer.join();
  ASSERT_TRUE(wasAnswered);
  // The box must show exactly the command that was then started.
  EXPECT_EQ(boxText, LastStartedCommand());
  EXPECT_NE(LastStartedCommand().find(L"-i audio=\"Mikrofon (USB Audio)\""), std::wstring::npos);
  // The recording ran after the box and failed on the missing device.
  EXPECT_NE(result, 0);
  EXPECT_NE(result, -1);
  // The audio input fails to open, so no recording is left in the folder.
  EXPECT_TRUE(FilesIn(targetFolder).empty());
}

}  // namespace
