// The conversion command builder on values: the options are set as a user
// would leave the controls, the command is built (nothing runs), and the
// command, the output path and the controls the builder changes are
// compared. A few built commands are then run with the real FFmpeg.exe on
// small generated clips and their outputs probed. The main dialog in this
// process shows that the window reads its controls into the value and puts
// the builder's changes back, so the next file starts from them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/command_builder.h"
#include "jobs/media_probes.h"
#include "jobs/subtitle_language.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/job_controls.h"
#include "support/main_dialog_host.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

// The file (a bare name inside sourceFolder) the jobs below are built for.
std::wstring jobFile;

// Shared by the window tests and null outside their suite. The value tests hand nullptr to
// BuildFileCommand instead, so they need no window.
HWND dialog = nullptr;
// Source, target and temporary folder, in that order. SetFile overwrites the three globals, so a
// suite keeps their first values here and puts them back at its end.
std::wstring startFolders[3];

// The main dialog's controls, for the window tests.
bool WindowChecked(int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// Changes one button and leaves its neighbours as they are, because CheckDlgButton does not clear
// the rest of a group. A caller that wants a single job kind has to clear the others itself, as
// ApplyToWindow does.
void Check(int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
// Gives the zero-based index, or -1 (CB_ERR) when nothing is selected, so a missing selection is
// not mistaken for index 0.
int WindowSelection(int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }
// CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so the index moves without running a handler for
// a user's choice. In a combo box with an edit field it also puts the chosen list line into that
// field, which the test that picks a line of IDC_EXTRA relies on.
void Select(int id, int index) { SendDlgItemMessageW(dialog, id, CB_SETCURSEL, index, 0); }

// One bit per option, so a row can join several with | in Options::flags; kHevc | kHighQuality is
// 3. Zero has to mean the default job, and fast start is on by default, so its bit is the negative
// one.
enum Flag : unsigned {
  kHevc = 1,
  kHighQuality = 2,
  kNoFastStart = 4,
  kAudio64k = 8,
  kCropLogo = 16,
  kTestRun = 32,
  kGerman = 64,
  kExtractSubtitles = 128,
};

// The state of the window and the flags before a job.
struct Options {
  // The defaults form the example job, so {} builds it and a row names just what differs.
  // Designated initializers must follow the order of declaration, so moving a field breaks the
  // rows that set it.
  const wchar_t* file = L"a.avi";
  int kind = IDC_MP4;  // the one job-kind check mark
  bool audioCopy = false;
  // Index into the size list: 0 is cga, 1 is 640:360, 2 is hd480, 3 is 1024:576 with -r 25, 4 is
  // hd720, 5 is hd1080, and 6 keeps the source size and adds no -s.
  int size = 4;    // HD720
  // Index into the preset list. The expected commands show 0 as ultrafast, 1 as veryfast, 4 as
  // medium and 7 as veryslow. Outside a test run 0 also means lossless, with ffv1 and flac as the
  // codecs.
  int preset = 4;  // medium*
  bool letterbox = false;
  bool extraOn = false;
  // There is text here although extraOn is false, so the plain rows also prove that a switched-off
  // line stays out of the command. Some texts still act while off: -crf checks MP4, and -b:a or
  // -af clear audio copy and set size 6.
  const wchar_t* extra = L"-ss 00:00:00.000  -t 00:03:00";
  unsigned flags = 0;
  // Ends with a backslash because the file name is appended as it stands. It is a bare pointer: a
  // test that passes c_str() must keep that string alive until SetFile has copied the text into
  // sourceFolder.
  const wchar_t* source = L"C:\\v\\";
};

// The build tests compare these paths as text, so the drives need not exist. Two different folders
// make it visible that a test run writes to the temporary one and a normal run to the target.
const wchar_t* const kTarget = L"D:\\out\\";
const wchar_t* const kTemp = L"T:\\tmp\\";

// The file, the folders and the language of a job (not controls).
void SetFile(const Options& o) {
  // The language is a global and not part of JobOptions, so it is set here for the value tests and
  // the window tests alike. The bit test yields 64 or 0, which becomes true or false. German
  // changes the prefix _NEW- to _NEU- and the language of the message boxes.
  uiGerman = o.flags & kGerman;
  sourceFolder = o.source;
  targetFolder = kTarget;
  tempFolder = kTemp;
  jobFile = o.file;
}

// The controls and flags as the window reads them, made from the options.
JobOptions ValueOf(const Options& o) {
  JobOptions v;
  // The optional is dereferenced without a test, so o.kind has to be one of the job-kind controls.
  // Audio copy is not among them and travels in its own field.
  v.kinds = JobKindMarks::Only(*KindOfControl(o.kind));
  v.audioCopy = o.audioCopy;
  v.sizeIndex = o.size;
  v.presetIndex = o.preset;
  v.letterbox = o.letterbox;
  v.extraOn = o.extraOn;
  v.extraBox = o.extra;
  // The flag bits are decoded here for both kinds of test: the value tests build from the result,
  // and ApplyToWindow copies it into the globals. One decoding keeps the two sides comparable.
  v.hevc = o.flags & kHevc;
  v.highQuality = o.flags & kHighQuality;
  // Inverted, since the bit means no fast start: flags 0 gives true and kNoFastStart gives false.
  v.fastStart = !(o.flags & kNoFastStart);
  v.audio64k = o.flags & kAudio64k;
  v.cropLogo = o.flags & kCropLogo;
  v.testRun = o.flags & kTestRun;
  v.extractSubtitles = o.flags & kExtractSubtitles;
  return v;
}

// Kept apart from Options so that a test can alter it between Apply and BuildNow, as the test with
// two marks does. Apply overwrites it whole, so nothing carries over from an earlier row.
JobOptions options;  // the value the next BuildNow builds from
// Holds the whole result, including the options as the build changed them. Checked and Selection
// read from here, so they describe the outcome and not the input.
JobBuild built;      // the last build

// Prepares a job without building it. Tests with real files call it, replace sourceFolder or
// targetFolder and then call BuildNow. The replacement must come after this call, because SetFile
// resets both folders.
void Apply(const Options& o) {
  SetFile(o);
  options = ValueOf(o);
}

// The result is stored before its status is returned, so the options, changes and texts can be
// looked at even when the status is not kCommandBuilt.
BuildStatus BuildNow() {
  built = BuildFileCommand(nullptr, jobFile, options);
  return built.status;
}

// For rows that need no change between setting and building. Each call starts from fresh options,
// so what the previous build changed is not carried on, unlike in the window.
BuildStatus Build(const Options& o) {
  Apply(o);
  return BuildNow();
}

// A check mark or the size as the build leaves them.
bool Checked(int id) {
  // Audio copy is a field of its own, so it is answered before the lookup of job kinds. An id that
  // is neither records a failure as well as returning false; otherwise EXPECT_FALSE(Checked(id))
  // would pass on a wrong id.
  if (id == IDC_AUDIO_COPY) return built.options.audioCopy;
  if (const std::optional<JobKind> kind = KindOfControl(id)) return built.options.kinds.Has(*kind);
  ADD_FAILURE() << "no mark " << id;
  return false;
}
// Takes an id so that it reads like WindowSelection. The size is the one index asked of a build
// result here, and another id fails the expectation.
int Selection(int id) {
  EXPECT_EQ(id, IDC_SIZE);
  return built.options.sizeIndex;
}

// The same options set in the main dialog's controls and the flags.
void ApplyToWindow(const Options& o) {
  // Sets the five marks and not just the chosen one. A mark left on by an earlier build would
  // otherwise stay, and with two marks on the builder's own order decides the job.
  for (int id : {IDC_MP4, IDC_MKV, IDC_VIDEO_COPY, IDC_MP3, IDC_M4A}) Check(id, id == o.kind);
  Check(IDC_AUDIO_COPY, o.audioCopy);
  Select(IDC_SIZE, o.size);
  Select(IDC_PRESET, o.preset);
  Check(IDC_AUTO_16_9, o.letterbox);
  Check(IDC_EXTRA_ON, o.extraOn);
  // Goes into the edit field of the combo box, so the text need not be one of its list lines.
  SetDlgItemTextW(dialog, IDC_EXTRA, o.extra);
  // These settings reach ReadJobOptions through globals, not through controls. Taking them from
  // ValueOf uses the same decoding of the flags as the value tests, the inversion of fast start
  // included.
  const JobOptions v = ValueOf(o);
  hevc = v.hevc;
  highQuality = v.highQuality;
  fastStart = v.fastStart;
  audio64k = v.audio64k;
  cropLogoMode = v.cropLogo;
  testRun = v.testRun;
  extractSubtitles = v.extractSubtitles;
  SetFile(o);
}

JobBuild windowJob;  // what the window's controls built last

// Builds from whatever the controls show now. Calling it again without ApplyToWindow stands for
// the next file of a batch: the test changes jobFile, and the marks the last build put back decide
// the command.
BuildStatus BuildFromWindow() {
  windowJob = BuildJobFromControls(dialog, jobFile);
  return windowJob.status;
}

// Starts a job from known controls, where BuildFromWindow alone would go on from the state the
// previous job left.
BuildStatus BuildInWindow(const Options& o) {
  ApplyToWindow(o);
  return BuildFromWindow();
}

// The brackets mark both ends, so a leading or trailing blank shows in a failure message. Blanks
// count here: one expected extra text is " -c:s copy", printed as [ -c:s copy].
std::wstring Show(const std::wstring& text) { return L"[" + text + L"]"; }

// The builder on values: no window.
class CommandBuilderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    startFolders[0] = sourceFolder;
    startFolders[1] = targetFolder;
    startFolders[2] = tempFolder;
  }
  // Tests of other suites in the same process share these globals, so the folders of the jobs must
  // not outlive the suite.
  static void TearDownTestSuite() {
    sourceFolder = startFolders[0];
    targetFolder = startFolders[1];
    tempFolder = startFolders[2];
  }
  // Puts the globals on plain defaults while the options of a test go into the value. A builder
  // that read a global would miss the flag: with kHevc the value says true and the global false,
  // and the expected libx265 would not appear.
  void SetUp() override {
    // The build reads the flags from the value only.
    hevc = highQuality = audio64k = cropLogoMode = testRun = extractSubtitles = false;
    // The default is on, unlike the flags above. With kNoFastStart the value holds false while
    // this global stays true, so the two can be told apart here too.
    fastStart = true;
  }
  // SetFile leaves the language of the last job in the global, and a later test would get German
  // texts.
  void TearDown() override { uiGerman = false; }
};

// The main dialog in this process: its controls read into the value and the
// builder's changes put back.
class CommandBuilderWindowTest : public CommandBuilderTest {
 protected:
  // A static function hides the base version instead of overriding it, so the base is called by
  // hand to save the folders. The dialog opens first, so the saved folders are those the window
  // started with.
  static void SetUpTestSuite() {
    dialog = OpenMainDialog();
    ASSERT_NE(dialog, nullptr);
    // The folders the window started with go back to the registry on close.
    CommandBuilderTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    CommandBuilderTest::TearDownTestSuite();
    CloseMainDialog(dialog);
    dialog = nullptr;
    testRun = false;
  }
  // Replaces the base SetUp, which is not called, since ApplyToWindow sets the flags itself. A
  // message to a missing control goes nowhere, and a test would fail later with a puzzling value,
  // so the controls are looked up first. A fatal failure in SetUp keeps the test body from
  // running.
  void SetUp() override {
    for (int id : {IDC_MP4, IDC_MKV, IDC_VIDEO_COPY, IDC_MP3, IDC_M4A, IDC_AUDIO_COPY, IDC_SIZE,
                   IDC_PRESET, IDC_AUTO_16_9, IDC_EXTRA_ON, IDC_EXTRA})
      ASSERT_NE(GetDlgItem(dialog, id), nullptr) << "control " << id;
  }
  // Both globals take the value of the last job a test applied, so they are cleared whatever its
  // last row was.
  void TearDown() override {
    uiGerman = false;
    testRun = false;
  }
};

// ---------------------------------------------------------------------------
// Whole commands, to the character.

struct CommandCase {
  // The name appears in the failure trace, the options describe the job and the command is
  // compared in full. The output path needs no field of its own, because it is the last quoted
  // span of the command.
  const char* name;
  Options options;
  const wchar_t* command;
};

// Blanks are part of the comparison, double ones included. The -crf argument depends on container,
// codec and quality: an MP4 encode has it, 25 for x264 and 24 for x265; MKV has it with high
// quality, placed before -movflags; a lossless job has none. In a normal run audio copy maps with
// a single -map 0, while re-encoding maps 0:v and 0:a?. Some macros change the kind first, so a
// command can differ from the row's .kind.
const CommandCase kCommands[] = {
    // The documented example: MP4, medium*, HD720, fast start, no Cut/Extra.
    {"example", {},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"german prefix", {.flags = kGerman},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEU-a.mp4\""},
    {"mp4 without fast start, audio copy", {.audioCopy = true, .flags = kNoFastStart},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -c:v libx264 -s hd720  -preset medium -crf 25 "
     L"-c:a copy -map 0 -c:s mov_text -ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"mkv", {.kind = IDC_MKV},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s srt -ignore_unknown "
     L"-f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"mkv high quality", {.kind = IDC_MKV, .preset = 7, .flags = kHighQuality},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s hd720  -preset veryslow "
     L"-crf 25 -movflags faststart -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s srt -ignore_unknown "
     L"-f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"mkv hevc high quality", {.kind = IDC_MKV, .flags = kHevc | kHighQuality},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx265 -threads 0 -s hd720  -preset medium "
     L"-crf 24 -movflags faststart -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s srt -ignore_unknown "
     L"-f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"mkv hevc without high quality has no crf", {.kind = IDC_MKV, .flags = kHevc},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx265 -threads 0 -s hd720  -preset medium "
     L"-movflags faststart -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s srt -ignore_unknown "
     L"-f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"mp4 hevc always has crf", {.preset = 1, .flags = kHevc},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx265 -threads 0 -s hd720  -preset veryfast "
     L"-movflags faststart -crf 24 -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"mkv lossless", {.kind = IDC_MKV, .preset = 0, .flags = kHighQuality},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v ffv1 -s hd720  -preset ultrafast "
     L"-map 0:a? -c:a flac  -ac 2 -c:s srt -ignore_unknown -f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"mkv lossless hevc", {.kind = IDC_MKV, .preset = 0, .flags = kHevc},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v ffv1 -threads 0 -s hd720  -preset ultrafast "
     L"-map 0:a? -c:a flac  -ac 2 -c:s srt -ignore_unknown -f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"lossless drops a -crf 30 of the Cut/Extra line", {.preset = 0, .extraOn = true, .extra = L"-crf 30"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v ffv1 -s hd720  -preset ultrafast "
     L"-map 0:a? -c:a flac  -ac 2  -c:s mov_text -ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"mp4 lossless stays mp4", {.preset = 0},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v ffv1 -s hd720  -preset ultrafast "
     L"-map 0:a? -c:a flac  -ac 2 -c:s mov_text -ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"mp4 audio 64k", {.flags = kAudio64k},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 64k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"letterbox cga",
     {.size = 0, .letterbox = true},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s cga  -preset medium "
     L"-movflags faststart -crf 25 -vf \"scale=(iw*sar)*min(320/(iw*sar)\\,180/ih):"
     L"ih*min(320/(iw*sar)\\,180/ih), pad=320:180:(320-iw*min(320/iw\\,180/ih))/2:"
     L"(180-ih*min(320/iw\\,180/ih))/2\" -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"letterbox on original adds nothing", {.size = 6, .letterbox = true},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"letterbox wins over logo crop", {.kind = IDC_MKV, .size = 3, .letterbox = true, .flags = kCropLogo},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s 1024:576 -r 25  -preset medium "
     L"-movflags faststart -vf \"scale=(iw*sar)*min(1024/(iw*sar)\\,576/ih):"
     L"ih*min(1024/(iw*sar)\\,576/ih), pad=1024:576:(1024-iw*min(1024/iw\\,576/ih))/2:"
     L"(576-ih*min(1024/iw\\,576/ih))/2\" -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s srt "
     L"-ignore_unknown -f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"logo crop hd576", {.kind = IDC_MKV, .size = 3, .flags = kCropLogo},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s 1024:576 -r 25  -preset medium "
     L"-movflags faststart -vf \"scale=1024:576,crop=760:576:132:0,pad=width=1024:height=576:"
     L"x=132:y=0:color=black\" -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s srt -ignore_unknown "
     L"-f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"webm input", {.file = L"a.webm"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.webm\" -r 24 -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"ts source mp4", {.file = L"a.ts"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.ts\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -sn  -ignore_unknown "
     L"-f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"ts source mkv", {.file = L"a.ts", .kind = IDC_MKV},
     L"FFmpeg.exe -y -i \"C:\\v\\a.ts\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -map 0:a? -c:a aac -b:a 96k -ac 2 -sn  -ignore_unknown "
     L"-f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"ts source video copy", {.file = L"a.ts", .kind = IDC_VIDEO_COPY},
     L"FFmpeg.exe -y -i \"C:\\v\\a.ts\"  -sn  \"D:\\out\\_NEW-a.ts\""},
    {"video and audio copy", {.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .audioCopy = true},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\"  -c:v copy -map 0 -c copy -ignore_unknown "
     L"\"D:\\out\\_NEW-a.mkv\""},
    {"video copy with logo mode switches the container",
     {.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .audioCopy = true, .flags = kCropLogo},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\"  -c:v copy -map 0 -c copy -ignore_unknown "
     L"\"D:\\out\\_NEW-a.mp4\""},
    {"video copy without audio copy keeps the name in logo mode",
     {.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .flags = kCropLogo},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\"  -c:s copy \"D:\\out\\_NEW-a.mkv\""},
    {"video copy of an avi with logo mode gives mkv",
     {.kind = IDC_VIDEO_COPY, .audioCopy = true, .flags = kCropLogo},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\"  -c:v copy -map 0 -c copy -ignore_unknown "
     L"\"D:\\out\\_NEW-a.mkv\""},
    {"video copy, audio not copied", {.kind = IDC_VIDEO_COPY, .extraOn = true, .extra = L"-t 5"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\"  -c:s copy -t 5 \"D:\\out\\_NEW-a.avi\""},
    {"mp3", {.file = L"a.mkv", .kind = IDC_MP3, .extraOn = true, .extra = L"-ss 1 -t 2"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\" -vn -sn -map 0:a? -c:a libmp3lame -ac 2 -aq 3 -ss 1 -t 2 "
     L"-f mp3 \"D:\\out\\_NEW-a.mp3\""},
    {"mp3 audio copy", {.file = L"a.mp4", .kind = IDC_MP3, .audioCopy = true},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mp4\" -vn -sn -map 0:a? -c:a copy -f mp3 \"D:\\out\\_NEW-a.mp3\""},
    {"m4a 64k", {.file = L"a.mkv", .kind = IDC_M4A, .flags = kAudio64k},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\" -vn -sn -c:a aac -b:a 64k -ac 2 -map 0:a:0 -f mp4 "
     L"\"D:\\out\\_NEW-a.m4a\""},
    {"m4a lossless", {.file = L"a.mkv", .kind = IDC_M4A, .preset = 0},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\" -vn -sn -c:a flac  -ac 2 -map 0:a:0 -f mp4 "
     L"\"D:\\out\\_NEW-a.m4a\""},

    // Test runs: temporary folder, "-t 15" for the encoding kinds, no rules of
    // the normal run, no Cut/Extra text for the audio kinds.
    {"test run mp4", {.flags = kTestRun},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -c:a aac -b:a 96k -ac 2 -c:s mov_text -ignore_unknown -f mp4 "
     L"-t 15 \"T:\\tmp\\_NEW-a.mp4\""},
    {"test run mkv lossless keeps x264", {.kind = IDC_MKV, .preset = 0, .flags = kTestRun},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -c:v libx264 -s hd720  -preset ultrafast "
     L"-c:a aac -b:a 96k -ac 2 -c:s srt -ignore_unknown -f matroska -t 15 \"T:\\tmp\\_NEW-a.mkv\""},
    {"test run video copy has no time limit",
     {.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .audioCopy = true, .extraOn = true,
      .extra = L"-ss 00:00:01.000  -t 00:00:02", .flags = kTestRun},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\"  -c:v copy -map 0 -c copy -ignore_unknown "
     L"-ss 00:00:01.000  -t 00:00:02 \"T:\\tmp\\_NEW-a.mkv\""},
    {"test run mp3 drops the extra text",
     {.file = L"a.mkv", .kind = IDC_MP3, .extraOn = true, .extra = L"-ss 00:00:01.000  -t 00:00:02",
      .flags = kTestRun},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\" -vn -sn -c:a libmp3lame -ac 2 -aq 3 -f mp3 -t 15 "
     L"\"T:\\tmp\\_NEW-a.mp3\""},
    {"test run m4a drops the extra text",
     {.file = L"a.mkv", .kind = IDC_M4A, .audioCopy = true, .extraOn = true, .extra = L"-ss 1",
      .flags = kTestRun | kGerman},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\" -vn -sn -c:a copy -f mp4 -t 15 \"T:\\tmp\\_NEU-a.m4a\""},
    {"test run keeps double quotes and the CC token",
     {.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .audioCopy = true, .extraOn = true, .extra = L"CC",
      .flags = kTestRun},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\"  -c:v copy -map 0 -c copy -ignore_unknown CC "
     L"\"T:\\tmp\\_NEW-a.mkv\""},

    // Option adjustments, macros and rules.
    {"-b:a while Cut/Extra is off", {.audioCopy = true, .extra = L"-b:a 48k"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"-crf with video copy stays a copy job",
     {.kind = IDC_VIDEO_COPY, .extraOn = true, .extra = L"-crf 30"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\"  -c:s copy -crf 30 \"D:\\out\\_NEW-a.avi\""},
    {"-rotate 90 from the list line",
     {.file = L"a.mp4", .extraOn = true,
      .extra = L"-rotate 90\u00B0\u00A0\u00B6\u00A0Set rotation to 90\u00B0"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mp4\"  -c:v copy -map 0 -c copy -ignore_unknown "
     L"-map_metadata 0 -metadata:s:v rotate=\"90\" -c:s copy \"D:\\out\\_NEW-a.mp4\""},
    {"-chapters on mp4 stays in the text", {.file = L"a.mp4", .extraOn = true, .extra = L"-chapters"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mp4\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -chapters -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"MKV to MP4", {.file = L"movie.mkv", .extraOn = true, .extra = L"MKV\u2194MP4"},
     L"FFmpeg.exe -y -i \"C:\\v\\movie.mkv\"  -ignore_unknown -c:v copy -map 0:v -c:a copy "
     L"-map 0:a -c:s mov_text -map 0:s?  -movflags +faststart  \"D:\\out\\_NEW-movie.mp4\""},
    {"MP4 to MKV",
     {.file = L"movie.mp4", .extraOn = true,
      .extra = L"MKV\u2194MP4\u00A0\u00B6\u00A0Format conversion ALT+F"},
     L"FFmpeg.exe -y -i \"C:\\v\\movie.mp4\"  -ignore_unknown -c:v copy -map 0:v -c:a copy "
     L"-map 0:a -c:s srt -map 0:s?  -movflags +faststart  \"D:\\out\\_NEW-movie.mkv\""},
    {"-title overlay", {.extraOn = true, .extra = L"-title Hello"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -c:v libx264  -preset medium -movflags faststart -crf 25 "
     L"-c:a copy -map 0 -vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:"
     L"font=Verdana:fontcolor=black:text=Hello:box=1:boxborderw=8:bordercolor=black:"
     L"boxcolor=white@0.5:x=(w-text_w)/2:y=(h-text_h)/2\" -c:s mov_text -ignore_unknown -f mp4 "
     L"\"D:\\out\\_NEW-a.mp4\""},
    {"-sn", {.file = L"a.mkv", .extraOn = true, .extra = L"-sn"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\"  -c:v copy -map 0 -c copy -ignore_unknown -sn "
     L"\"D:\\out\\_NEW-a.mkv\""},
    {"CC beside a folder named Soccer",
     {.file = L"a.mkv", .extraOn = true, .extra = L"CC\u00A0\u00B6\u00A0Add Subtitles",
      .source = L"C:\\Soccer\\"},
     L"FFmpeg.exe -y -i \"C:\\Soccer\\a.mkv\"   -f srt -i \"C:\\Soccer\\CC.srt\" -c:v copy "
     L"-c:a copy -map 0:? -map 1:?  -c:s srt  \"D:\\out\\_NEW-a.mkv\""},
    // Removing the first "-map 0 " brings the next two together, where the
    // replace loop stops; the second pass takes the last one.
    {"CC removes every -map 0", {.file = L"a.mkv", .extraOn = true, .extra = L"-map 0 -map 0 CC"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\"   -f srt -i \"C:\\v\\CC.srt\" -c:v copy "
     L"-c:a copy -map 0:? -map 1:?  -c:s srt  \"D:\\out\\_NEW-a.mkv\""},
    {"CC into mp4, file named Occident",
     {.file = L"Occident.mp4", .extraOn = true, .extra = L"cc", .source = L"C:\\acc\\"},
     L"FFmpeg.exe -y -i \"C:\\acc\\Occident.mp4\"   -f srt -i \"C:\\acc\\CC.srt\" -c:v copy "
     L"-c:a copy -map 0:? -map 1:?  -c:s mov_text  \"D:\\out\\_NEW-Occident.mp4\""},
    {"crop 1280", {.extraOn = true, .extra = L"-vf \"crop=1280:544:0:88\""},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -c:v libx264  -preset medium -movflags faststart -crf 25 "
     L"-c:a copy -map 0 -vf \"crop=1280:544:0:88\" -c:s mov_text -ignore_unknown -f mp4 "
     L"\"D:\\out\\_NEW-a.mp4\""},
    {"crop 1024 from video copy",
     {.kind = IDC_VIDEO_COPY, .extraOn = true, .extra = L"-vf \"crop=1024:432:0:72\""},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 "
     L"-vf \"scale=1024:576,crop=1024:432:0:72\" -c:s mov_text -ignore_unknown -f mp4 "
     L"\"D:\\out\\_NEW-a.mp4\""},
    {"scale 1280", {.kind = IDC_MKV, .extraOn = true, .extra = L"-scale 1280"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264  -preset medium "
     L"-movflags faststart -map 0:a? -c:a aac -b:a 96k -ac 2 -vf \"scale=1280:-1\" -c:s srt "
     L"-ignore_unknown -f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"slow motion", {.audioCopy = true, .extraOn = true, .extra = L"-vf \"setpts=2*PTS\""},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -vf \"setpts=2*PTS\" "
     L"-af \"atempo=1/2\"  -c:s mov_text -ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"burn-in subtitles",
     {.file = L"a.mkv", .extraOn = true,
      .extra = L"-vf subtitles\u00A0\u00B6\u00A0Text\u2014>Hard coded subtitles"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\" -c:v libx264  -preset medium -movflags faststart -crf 25 "
     L"-c:a copy -map 0 -vf subtitles='C\\:\\\\v\\\\a.mkv'\\:force_style='FontName=Verdana,"
     L"PrimaryColour=&H007FFFFF'  -sn -ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"burn-in subtitles into mkv",
     {.file = L"a.mkv", .kind = IDC_MKV, .extraOn = true, .extra = L"-vf subtitles"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\" -c:v libx264  -preset medium -movflags faststart "
     L"-c:a copy -map 0 -vf subtitles='C\\:\\\\v\\\\a.mkv'\\:force_style='FontName=Verdana,"
     L"PrimaryColour=&H007FFFFF'  -sn -ignore_unknown -f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"crop with a blank frees the hd720 height",
     {.extraOn = true, .extra = L"-vf \"crop w=1280:h=536\""},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s 1280:-1  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -vf \"crop w=1280:h=536\" "
     L"-c:s mov_text -ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    {"crop with a blank frees the hd1080 height",
     {.kind = IDC_MKV, .size = 5, .extraOn = true, .extra = L"-vf \"crop w=1920:h=800\""},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s 1920:-1  -preset medium "
     L"-movflags faststart -map 0:a? -c:a aac -b:a 96k -ac 2 -vf \"crop w=1920:h=800\" "
     L"-c:s srt -ignore_unknown -f matroska \"D:\\out\\_NEW-a.mkv\""},
    {"doubled double quotes become one",
     {.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .audioCopy = true, .extraOn = true,
      .extra = L"-metadata title=\"\""},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\"  -c:v copy -map 0 -c copy -ignore_unknown "
     L"-metadata title=\" \"D:\\out\\_NEW-a.mkv\""},
    {"stream bit rate 64k",
     {.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .audioCopy = true, .extraOn = true,
      .extra = L"-c:a:0 aac -B:A:0 96k", .flags = kAudio64k},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\"  -c:v copy -map 0 -c copy -ignore_unknown "
     L"-c:a:0 aac -b:a:0 64k \"D:\\out\\_NEW-a.mkv\""},
    {"Cut/Extra text off is not passed",
     {.extraOn = false, .extra = L"-title Hello"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-a.mp4\""},
    // The burn-in line left in the box burns nothing: the subtitles stay a stream.
    {"burn-in line while Cut/Extra is off keeps the subtitles",
     {.file = L"a.mkv", .kind = IDC_MKV, .extraOn = false, .extra = L"-vf subtitles"},
     L"FFmpeg.exe -y -i \"C:\\v\\a.mkv\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s srt -ignore_unknown "
     L"-f matroska \"D:\\out\\_NEW-a.mkv\""},
};

// Each row is built from fresh options, so rows do not influence one another and can be added in
// any order. Comparing the whole string covers the order of the arguments as well as their
// presence.
TEST_F(CommandBuilderTest, BuildsTheCommandsToTheCharacter) {
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.name);
    // Fatal, and it ends the whole loop: without kCommandBuilt the strings below have nothing
    // meaningful to compare. The EXPECT lines after it let the remaining rows run.
    ASSERT_EQ(Build(c.options), kCommandBuilt);
    EXPECT_EQ(Show(built.command), Show(c.command));
    // The output path is the quoted last argument.
    const std::wstring command = c.command;
    // The search for the opening quote starts at size() - 2, one before the closing quote, or it
    // would find the closing quote itself. For a command ending in "D:\out\_NEW-a.mp4" the result
    // is that path with both quotes, the form outputPath has.
    const size_t open = command.rfind(L'"', command.size() - 2);
    EXPECT_EQ(Show(built.outputPath), Show(command.substr(open)));
  }
}

// ---------------------------------------------------------------------------
// The rewrite rules change arguments, never a quoted path: each row names a
// file with a rule's token in it. (Names with a colon cannot exist on disk;
// the rules see only the text.)

// The temporary folder, for texts that name the chapter file.
std::wstring TempFolder() {
  // Zero-filled, so a failed call leaves an empty string. GetTempPathW gives a path that ends in a
  // backslash, so ChapterFile can append its name directly.
  wchar_t buffer[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, buffer);
  return buffer;
}

// This process's chapter file: its name carries the process id, so two
// tavix processes never write each other's chapters.
std::wstring ChapterFile() {
  // The builder runs inside the test process, so the current process id is the number it uses as
  // well. With process id 1234 the name is tavix1234-metadata.txt.
  return TempFolder() + L"tavix" + std::to_wstring(GetCurrentProcessId()) + L"-metadata.txt";
}

// "%CHAPTERS%" stands for the chapter file.
std::wstring WithChapterFile(std::wstring text) {
  // Works on a copy, so the table row stays as it is. A marker is needed because the path holds a
  // process id known at run time, while the table is constant. Text without the marker comes back
  // unchanged.
  ReplaceText(text, L"%CHAPTERS%", ChapterFile(), false, true);
  return text;
}

// The first row shows the point: kHevc turns libx264 into libx265 among the arguments, while the
// input and the output path keep libx264. A replacement over the whole line would change three
// places instead of one. The output may get another extension with its container, but not another
// stem.
const CommandCase kTokenNames[] = {
    {"libx264 with HEVC", {.file = L"demo libx264 test.mp4", .flags = kHevc},
     L"FFmpeg.exe -y -i \"C:\\v\\demo libx264 test.mp4\" -map 0:v -c:v libx265 -threads 0 -s hd720  "
     L"-preset medium -movflags faststart -crf 24 -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-demo libx264 test.mp4\""},
    {"mov_text in a ts", {.file = L"a mov_text b.ts"},
     L"FFmpeg.exe -y -i \"C:\\v\\a mov_text b.ts\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -sn  -ignore_unknown "
     L"-f mp4 \"D:\\out\\_NEW-a mov_text b.mp4\""},
    {"srt in a ts", {.file = L"Concert srt live.ts"},
     L"FFmpeg.exe -y -i \"C:\\v\\Concert srt live.ts\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -sn  -ignore_unknown "
     L"-f mp4 \"D:\\out\\_NEW-Concert srt live.mp4\""},
    {"-c:s in a ts", {.file = L"x -c:s copy -c:s y.ts", .kind = IDC_MKV},
     L"FFmpeg.exe -y -i \"C:\\v\\x -c:s copy -c:s y.ts\" -map 0:v -c:v libx264 -s hd720  "
     L"-preset medium -movflags faststart -map 0:a? -c:a aac -b:a 96k -ac 2 -sn  -ignore_unknown "
     L"-f matroska \"D:\\out\\_NEW-x -c:s copy -c:s y.mkv\""},
    {"-c:a aac and -c:v libx264 lossless", {.file = L"v -c:v libx264 -c:a aac.avi", .preset = 0},
     L"FFmpeg.exe -y -i \"C:\\v\\v -c:v libx264 -c:a aac.avi\" -map 0:v -c:v ffv1 -s hd720  "
     L"-preset ultrafast -map 0:a? -c:a flac  -ac 2 -c:s mov_text -ignore_unknown -f mp4 "
     L"\"D:\\out\\_NEW-v -c:v libx264 -c:a aac.mp4\""},
    {"-crf 23 lossless", {.file = L"take -crf 23 -CRF 25.avi", .preset = 0},
     L"FFmpeg.exe -y -i \"C:\\v\\take -crf 23 -CRF 25.avi\" -map 0:v -c:v ffv1 -s hd720  "
     L"-preset ultrafast -map 0:a? -c:a flac  -ac 2 -c:s mov_text -ignore_unknown -f mp4 "
     L"\"D:\\out\\_NEW-take -crf 23 -CRF 25.mp4\""},
    {"-b:a 96k at 64k", {.file = L"mix -b:a 96k -b:a:0 96k.avi", .flags = kAudio64k},
     L"FFmpeg.exe -y -i \"C:\\v\\mix -b:a 96k -b:a:0 96k.avi\" -map 0:v -c:v libx264 -s hd720  "
     L"-preset medium -movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 64k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-mix -b:a 96k -b:a:0 96k.mp4\""},
    {"-map 0 in the name", {.file = L"x -map 0.avi"},
     L"FFmpeg.exe -y -i \"C:\\v\\x -map 0.avi\" -map 0:v -c:v libx264 -s hd720  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -c:s mov_text "
     L"-ignore_unknown -f mp4 \"D:\\out\\_NEW-x -map 0.mp4\""},
    {"-c:v and -c:a in the name", {.file = L"a -c:v b -c:a c.avi"},
     L"FFmpeg.exe -y -i \"C:\\v\\a -c:v b -c:a c.avi\" -map 0:v -c:v libx264 -s hd720  "
     L"-preset medium -movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 "
     L"-c:s mov_text -ignore_unknown -f mp4 \"D:\\out\\_NEW-a -c:v b -c:a c.mp4\""},
    {"-s hd720 with a crop", {.file = L"b -s hd720.avi", .extraOn = true, .extra = L"-vf \"crop w=1280:h=536\""},
     L"FFmpeg.exe -y -i \"C:\\v\\b -s hd720.avi\" -map 0:v -c:v libx264 -s 1280:-1  -preset medium "
     L"-movflags faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 -vf \"crop w=1280:h=536\" "
     L"-c:s mov_text -ignore_unknown -f mp4 \"D:\\out\\_NEW-b -s hd720.mp4\""},
    {"CC removals", {.file = L"a -map 0 -c copy -c:v copy -ignore_unknown.mkv", .extraOn = true, .extra = L"CC"},
     L"FFmpeg.exe -y -i \"C:\\v\\a -map 0 -c copy -c:v copy -ignore_unknown.mkv\"   -f srt -i "
     L"\"C:\\v\\CC.srt\" -c:v copy -c:a copy -map 0:? -map 1:?  -c:s srt  "
     L"\"D:\\out\\_NEW-a -map 0 -c copy -c:v copy -ignore_unknown.mkv\""},
    {"-c:v copy with chapters",
     {.file = L"a -c:v copy -c:s copy -map_metadata 1.mkv", .extraOn = true, .extra = L"-chapters"},
     L"FFmpeg.exe -y -i \"C:\\v\\a -c:v copy -c:s copy -map_metadata 1.mkv\"  -i \"%CHAPTERS%\" "
     L"-map_metadata 1   -map 0 -c copy -ignore_unknown   "
     L"\"D:\\out\\_NEW-a -c:v copy -c:s copy -map_metadata 1.mkv\""},
    {"-map_metadata 1 in the name of a copy job",
     {.file = L"x -map_metadata 1.mkv", .kind = IDC_VIDEO_COPY, .audioCopy = true},
     L"FFmpeg.exe -y -i \"C:\\v\\x -map_metadata 1.mkv\"  -c:v copy -map 0 -c copy -ignore_unknown "
     L"\"D:\\out\\_NEW-x -map_metadata 1.mkv\""},
};

// The first and the last quoted span of a command.
std::wstring FirstQuoted(const std::wstring& command) {
  // Needs a quoted span in the command; in these commands the first one is the input path. For
  // FFmpeg.exe -y -i "C:\v\a.avi" the quotes stand at 17 and 28, and 28 - 17 - 1 gives the 10
  // characters between them.
  const size_t open = command.find(L'"');
  return command.substr(open + 1, command.find(L'"', open + 1) - open - 1);
}

// Searches backwards: the last quote closes the output path, and the search from close - 1 finds
// the one that opens it. The result has no quotes, unlike built.outputPath.
std::wstring LastQuoted(const std::wstring& command) {
  const size_t close = command.rfind(L'"');
  const size_t open = command.rfind(L'"', close - 1);
  return command.substr(open + 1, close - open - 1);
}

TEST_F(CommandBuilderTest, RulesNeverChangeTheFileNames) {
  for (const CommandCase& c : kTokenNames) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Build(c.options), kCommandBuilt);
    EXPECT_EQ(Show(built.command), Show(WithChapterFile(c.command)));
    EXPECT_EQ(Show(FirstQuoted(built.command)), Show(std::wstring(L"C:\\v\\") + c.options.file));
    const std::wstring file = c.options.file;
    // rfind takes the last dot, where the extension starts. It is cut off because the job may
    // change it: x -map 0.avi becomes _NEW-x -map 0.mp4.
    const std::wstring stem = file.substr(0, file.rfind(L'.'));
    // 12 is the length of D:\out\_NEW-, 7 for the folder and 5 for the prefix. With the stem x
    // -map 0, which has 8 characters, the first 20 are compared and the extension is left out.
    EXPECT_EQ(Show(LastQuoted(built.command).substr(0, 12 + stem.size())),
              Show(L"D:\\out\\_NEW-" + stem));
  }
}

// ---------------------------------------------------------------------------
// The controls the builder changes, which the next file starts from.

struct ControlCase {
  // A mark named in neither list is not checked, so a row states what its text is about and leaves
  // the rest open. The size is compared in each row; 6 means no scaling.
  const char* name;
  Options options;
  std::vector<int> on;   // check marks set afterwards
  std::vector<int> off;  // check marks clear afterwards
  int size;              // IDC_SIZE index afterwards
};

// The marks after a macro that turns the job into a stream copy, such as -rotate, CC or -sx;
// kNoContainer holds the marks it clears. Size 6 goes with them, since a copied picture cannot be
// scaled.
const std::vector<int> kCopyOn = {IDC_VIDEO_COPY, IDC_AUDIO_COPY};
const std::vector<int> kNoContainer = {IDC_MP4, IDC_MKV};

// Two sorts of rows: -crf, -c:v libx and -af act even while Cut/Extra is off, whereas the macros
// need it on. Marks can end up side by side: -crf 30 with MKV leaves both MP4 and MKV on. The last
// row changes the marks for the following file, while the command of its own job stays MP4.
const ControlCase kControls[] = {
    {"-af while Cut/Extra is off", {.audioCopy = true, .extra = L"-af \"dynaudnorm=f=150\""},
     {IDC_MP4}, {IDC_AUDIO_COPY}, 6},
    {"-crf checks MP4 even when off", {.kind = IDC_MKV, .extra = L"-crf 30"}, {IDC_MP4, IDC_MKV}, {}, 4},
    // Two marks can be on at once (Windows' BM_SETCHECK; see SetOn).
    {"-crf beside video copy", {.kind = IDC_VIDEO_COPY, .extraOn = true, .extra = L"-crf 30"},
     {IDC_MP4, IDC_VIDEO_COPY}, {IDC_MKV}, 4},
    // The test is for "-c:v libx" followed by a blank, as written.
    {"-c:v libx checks MP4", {.kind = IDC_MP3, .extra = L"-c:v libx -x265-params"}, {IDC_MP4, IDC_MP3}, {}, 4},
    {"-c:v libx265 does not", {.kind = IDC_MP3, .extra = L"-c:v libx265"}, {IDC_MP3}, {IDC_MP4}, 4},
    {"-rotate", {.extraOn = true, .extra = L"-rotate 180\u00B0"}, kCopyOn, kNoContainer, 6},
    {"-chapters on mp4 changes nothing", {.file = L"a.mp4", .extraOn = true, .extra = L"-chapters"},
     {IDC_MP4}, {IDC_VIDEO_COPY, IDC_AUDIO_COPY}, 4},
    {"MKV to MP4", {.file = L"a.mkv", .kind = IDC_MKV, .extraOn = true, .extra = L"MKV\u2194MP4"},
     kCopyOn, kNoContainer, 6},
    {"-shadowtitle", {.kind = IDC_VIDEO_COPY, .extraOn = true, .extra = L"-shadowtitle Hi"},
     {IDC_MP4, IDC_AUDIO_COPY}, {IDC_VIDEO_COPY}, 6},
    {"-credits", {.kind = IDC_MKV, .extraOn = true, .extra = L"-credits Me"},
     {IDC_MP4, IDC_MKV, IDC_AUDIO_COPY}, {IDC_VIDEO_COPY}, 6},
    {"-sx", {.extraOn = true, .extra = L"-sx"}, kCopyOn, kNoContainer, 6},
    {"CC", {.kind = IDC_MKV, .extraOn = true, .extra = L"CC"}, kCopyOn, kNoContainer, 6},
    {"macros need Cut/Extra on", {.extra = L"-rotate 90\u00B0 -sn CC MKV\u2194MP4"}, {IDC_MP4},
     {IDC_VIDEO_COPY, IDC_AUDIO_COPY}, 4},
    {"crop 1920", {.kind = IDC_VIDEO_COPY, .extraOn = true, .extra = L"-vf \"crop=1920:800:0:140\""},
     {IDC_AUDIO_COPY}, {IDC_VIDEO_COPY}, 6},
    {"setpts", {.kind = IDC_MKV, .audioCopy = true, .extraOn = true, .extra = L"-vf \"setpts=0.5*PTS\""},
     {IDC_MP4, IDC_MKV}, {IDC_VIDEO_COPY, IDC_AUDIO_COPY}, 6},
    {"-scale 1280 from video copy", {.kind = IDC_VIDEO_COPY, .extraOn = true, .extra = L"-scale 1280"},
     {IDC_MP4}, {IDC_VIDEO_COPY, IDC_AUDIO_COPY}, 6},
    {"-scale 1280 leaves MKV alone", {.kind = IDC_MKV, .extraOn = true, .extra = L"-scale 1280"},
     {IDC_MKV}, {IDC_MP4, IDC_VIDEO_COPY}, 6},
    {"burn-in", {.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .extraOn = true, .extra = L"-vf subtitles"},
     {IDC_AUDIO_COPY}, {IDC_VIDEO_COPY}, 6},
    {"lossless switches MP4 to MKV", {.preset = 0}, {IDC_MKV}, {IDC_MP4}, 4},
};

// The marks and the size a row expects, from the value or from the window.
void ExpectControls(const ControlCase& c, bool (*checked)(int), int size) {
  // The reader comes in as a function pointer, Checked for a build result or WindowChecked for the
  // dialog, so one table serves both tests. The id in the message tells which mark was wrong.
  for (int id : c.on) EXPECT_TRUE(checked(id)) << "id " << id;
  for (int id : c.off) EXPECT_FALSE(checked(id)) << "id " << id;
  EXPECT_EQ(size, c.size);
}

// Two marks on at once (the builder and the commands set single marks): the
// first kind in the order video copy, MKV, MP4, MP3, M4A gives the job; with
// no mark the output keeps the source's name and gets no stream arguments.
TEST_F(CommandBuilderTest, TheFirstMarkedKindGivesTheJob) {
  // The output name shows which kind won, and the closing text shows that the arguments come from
  // the same kind. With video copy beside MKV the name stays a.avi and the arguments end in -c:s
  // copy, so the MKV mark had no effect.
  const struct {
    std::initializer_list<JobKind> marked;
    const wchar_t* output;
    const wchar_t* closing;  // the kind's last arguments before the output
  } rows[] = {
      {{JobKind::kVideoCopy, JobKind::kMkv}, L"_NEW-a.avi", L" -c:s copy "},
      {{JobKind::kVideoCopy, JobKind::kM4a}, L"_NEW-a.avi", L" -c:s copy "},
      {{JobKind::kMkv, JobKind::kMp4}, L"_NEW-a.mkv", L"-f matroska "},
      {{JobKind::kMp4, JobKind::kMp3}, L"_NEW-a.mp4", L"-f mp4 "},
      {{JobKind::kMkv, JobKind::kM4a}, L"_NEW-a.mkv", L"-f matroska "},
      {{JobKind::kMp3, JobKind::kM4a}, L"_NEW-a.mp3", L"-f mp3 "},
      {{JobKind::kM4a}, L"_NEW-a.m4a", L"-map 0:a:0 -f mp4 "},
      {{}, L"_NEW-a.avi", L"\"C:\\v\\a.avi\" "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.output));
    // Sets up a job with one mark, which the next line replaces: Options::kind holds one control
    // id and cannot express two marks or none.
    Apply({});
    options.kinds = JobKindMarks::Of(row.marked);
    ASSERT_EQ(BuildNow(), kCommandBuilt);
    EXPECT_EQ(Show(built.outputPath), Show(std::wstring(L"\"D:\\out\\") + row.output + L"\""));
    // outputPath includes its quotes, so cutting its length from the end leaves the arguments with
    // their final blank. The comparison then sees what stands directly before the output path.
    const std::wstring head = built.command.substr(0, built.command.size() - built.outputPath.size());
    EXPECT_TRUE(head.ends_with(row.closing)) << Utf8(built.command);
  }
}

// Reads the marks from the value after the build. The window test runs the same table, so a row
// that fails there but not here points to the step that puts the changes into the controls.
TEST_F(CommandBuilderTest, ChangesTheControlsForTheFollowingFiles) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Build(c.options), kCommandBuilt);
    ExpectControls(c, Checked, Selection(IDC_SIZE));
  }
}

// ---------------------------------------------------------------------------
// The window between: it reads its controls into the value and puts the
// builder's changes back, so the next file starts from them.

TEST_F(CommandBuilderWindowTest, ReadsEveryControlIntoTheValue) {
  // The rows differ in their indexes, sizes 4, 0, 6 and 5 and presets 4, 0, 7 and 1, so a field
  // read from the wrong control is likely to show. Together they use the five kinds, and one row
  // turns the flags on at once. kGerman is left out there because JobOptions has no language.
  const struct {
    const char* name;
    Options options;
  } rows[] = {
      {"the example", {}},
      {"mkv, audio copy, letterbox, cga, lossless",
       {.kind = IDC_MKV, .audioCopy = true, .size = 0, .preset = 0, .letterbox = true}},
      {"video copy, original, veryslow, Cut/Extra on",
       {.kind = IDC_VIDEO_COPY, .size = 6, .preset = 7, .extraOn = true, .extra = L"-ss 1 -t 2"}},
      {"mp3 and every flag",
       {.kind = IDC_MP3, .extra = L"", .flags = kHevc | kHighQuality | kNoFastStart | kAudio64k |
                                                kCropLogo | kTestRun | kExtractSubtitles}},
      {"m4a", {.kind = IDC_M4A, .size = 5, .preset = 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Nothing is built in this test: the controls are set and read back, so no change by the
    // builder can mix with an error in reading.
    ApplyToWindow(row.options);
    const JobOptions read = ReadJobOptions(dialog);
    const JobOptions expected = ValueOf(row.options);
    // Compares the mark of each kind and not just the chosen one, so a second mark read as on is
    // noticed. The message carries the control id.
    for (const JobKindRow& kind : kJobKinds)
      EXPECT_EQ(read.kinds.Has(kind.kind), expected.kinds.Has(kind.kind)) << kind.control;
    EXPECT_EQ(read.audioCopy, expected.audioCopy);
    EXPECT_EQ(read.letterbox, expected.letterbox);
    EXPECT_EQ(read.extraOn, expected.extraOn);
    EXPECT_EQ(read.sizeIndex, expected.sizeIndex);
    EXPECT_EQ(read.presetIndex, expected.presetIndex);
    EXPECT_EQ(Show(read.extraBox), Show(expected.extraBox));
    EXPECT_EQ(read.hevc, expected.hevc);
    EXPECT_EQ(read.highQuality, expected.highQuality);
    EXPECT_EQ(read.fastStart, expected.fastStart);
    EXPECT_EQ(read.audio64k, expected.audio64k);
    EXPECT_EQ(read.cropLogo, expected.cropLogo);
    EXPECT_EQ(read.testRun, expected.testRun);
    EXPECT_EQ(read.extractSubtitles, expected.extractSubtitles);
  }
}

TEST_F(CommandBuilderWindowTest, ChangesReachTheControlsForTheFollowingFiles) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    // Sets the controls anew for each row, since the build before it has changed them. The checks
    // then ask the dialog itself and not the build result.
    ASSERT_EQ(BuildInWindow(c.options), kCommandBuilt);
    ExpectControls(c, WindowChecked, WindowSelection(IDC_SIZE));
  }
}

TEST_F(CommandBuilderWindowTest, ChangesAreAppliedInTheirOrder) {
  // Scaling from video copy clears the copy and checks MP4, then clears the
  // copy again: the window ends as the value does.
  ApplyToWindow({.kind = IDC_VIDEO_COPY, .audioCopy = true, .extraOn = true, .extra = L"-scale 1280"});
  // Builds from the controls but does not put the changes back, so the list can be compared first
  // and applied by hand further down.
  const JobBuild build = BuildFileCommand(nullptr, jobFile, ReadJobOptions(dialog));
  // The expected list reads: video copy off, MP4 on, size 6, video copy off again. The size entry
  // leaves its kind at the default, because it concerns no job kind.
  const OptionChange made[] = {{OptionControl::kJobKind, 0, {}, JobKind::kVideoCopy},
                               {OptionControl::kJobKind, 1, {}, JobKind::kMp4},
                               {OptionControl::kSize, 6, {}},
                               {OptionControl::kJobKind, 0, {}, JobKind::kVideoCopy}};
  // Fatal, since the loop below indexes both lists by the length of this one.
  ASSERT_EQ(build.changes.size(), std::size(made));
  for (size_t k = 0; k < std::size(made); ++k) {
    EXPECT_EQ(build.changes[k].control, made[k].control) << k;
    EXPECT_EQ(build.changes[k].value, made[k].value) << k;
    // The kind has a meaning in job-kind changes alone, so it is not compared for the size.
    if (made[k].control == OptionControl::kJobKind) EXPECT_EQ(build.changes[k].kind, made[k].kind) << k;
  }
  // A control changed twice ends as the later change says.
  ApplyOptionChanges(dialog, {{OptionControl::kJobKind, 1, {}, JobKind::kVideoCopy},
                              {OptionControl::kSize, 5, {}},
                              {OptionControl::kExtraText, 0, L"-r 16"},
                              {OptionControl::kJobKind, 0, {}, JobKind::kVideoCopy},
                              {OptionControl::kSize, 2, {}},
                              {OptionControl::kExtraText, 0, L"-r 24"}});
  // The list above turns video copy on and later off, sets size 5 and then 2, and writes -r 16 and
  // then -r 24. Off, 2 and -r 24 are the later entries; another order would leave other values.
  EXPECT_FALSE(WindowChecked(IDC_VIDEO_COPY));
  EXPECT_EQ(WindowSelection(IDC_SIZE), 2);
  wchar_t text[64] = {};
  GetDlgItemTextW(dialog, IDC_EXTRA, text, 64);
  EXPECT_EQ(Show(text), Show(L"-r 24"));
  // Applies the list of the build over these values: the size goes from 2 to 6 and MP4 comes on.
  // The window must then agree with build.options, which the builder changed without a window.
  ApplyOptionChanges(dialog, build.changes);
  EXPECT_EQ(WindowChecked(IDC_VIDEO_COPY), build.options.kinds.Has(JobKind::kVideoCopy));
  EXPECT_EQ(WindowChecked(IDC_MP4), build.options.kinds.Has(JobKind::kMp4));
  EXPECT_EQ(WindowSelection(IDC_SIZE), build.options.sizeIndex);
}

TEST_F(CommandBuilderWindowTest, NextFileStartsFromTheChangedControls) {
  // "lossless" turns the marks to MKV: this file stays MP4, the next is MKV.
  ASSERT_EQ(BuildInWindow({.file = L"a.avi", .preset = 0}), kCommandBuilt);
  // MP4 decided this job before the switch took effect, so the command says -f mp4 while the
  // window already shows MKV.
  EXPECT_NE(FindText(windowJob.command, L"-f mp4 "), kNotFound);
  // The name alone changes. ApplyToWindow is not called again, so marks, size and preset are what
  // the first job left behind.
  jobFile = L"b.avi";
  ASSERT_EQ(BuildFromWindow(), kCommandBuilt);
  EXPECT_EQ(Show(windowJob.command),
            Show(L"FFmpeg.exe -y -i \"C:\\v\\b.avi\" -map 0:v -c:v ffv1 -s hd720  -preset ultrafast "
                 L"-map 0:a? -c:a flac  -ac 2 -c:s srt -ignore_unknown -f matroska "
                 L"\"D:\\out\\_NEW-b.mkv\""));

  // The format conversion sets its flag for one job only.
  ASSERT_EQ(BuildInWindow({.file = L"a.mkv", .extraOn = true, .extra = L"MKV\u2194MP4"}), kCommandBuilt);
  EXPECT_TRUE(windowJob.formatConversion);
  // The conversion text is still in the box, so switching Cut/Extra off is what ends the
  // conversion. The copy marks it set stay, which is why b.mkv is built as a plain stream copy.
  Check(IDC_EXTRA_ON, false);
  jobFile = L"b.mkv";
  ASSERT_EQ(BuildFromWindow(), kCommandBuilt);
  // The flag belongs to one build result, so the new result must hold false and not inherit the
  // true of the job before.
  EXPECT_FALSE(windowJob.formatConversion);
  EXPECT_EQ(Show(windowJob.command),
            Show(L"FFmpeg.exe -y -i \"C:\\v\\b.mkv\"  -c:v copy -map 0 -c copy -ignore_unknown "
                 L"\"D:\\out\\_NEW-b.mkv\""));

  // The "-sn" macro turns the subtitle option on for the following files.
  ASSERT_EQ(BuildInWindow({.file = L"a.mkv", .extraOn = true, .extra = L"-sn"}), kCommandBuilt);
  // ApplyToWindow cleared the global before the build, as flags is 0, so true can come from the
  // -sn line alone. The second check shows that the next job reads it back as its option.
  EXPECT_TRUE(extractSubtitles);
  EXPECT_TRUE(ReadJobOptions(dialog).extractSubtitles);
}

TEST_F(CommandBuilderWindowTest, ListLinePickedFromTheBoxGivesItsArgumentPart) {
  ApplyToWindow({.file = L"a.mp4", .extraOn = true});
  // Guards the index below: with 29 lines or more, indexes 0 to 28 exist and 24 can be selected.
  // The test depends on the order of the list, so a line inserted before that entry means changing
  // the number.
  ASSERT_GE(SendDlgItemMessageW(dialog, IDC_EXTRA, CB_GETCOUNT, 0, 0), 29);
  Select(IDC_EXTRA, 24);  // "-rotate 90°" with its description
  ASSERT_EQ(BuildFromWindow(), kCommandBuilt);
  // The description behind the separator is gone and the macro has become metadata arguments, so a
  // line taken from the list behaves like typed text.
  EXPECT_EQ(Show(windowJob.extraText), Show(L"-map_metadata 0 -metadata:s:v rotate=\"90\" -c:s copy"));
}

// ---------------------------------------------------------------------------
// Single pieces.

TEST_F(CommandBuilderTest, RotationMacroGivesTheMetadataArguments) {
  // Case does not matter, as -ROTATE 270° shows, but the angle has to be 0, 90, 180 or 270. At 45°
  // the macro stays in the text as it is, and -c:s copy is appended all the same.
  const struct {
    const wchar_t* text;
    const wchar_t* extra;
  } rows[] = {
      {L"-rotate 0\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"0\" -c:s copy"},
      {L"-rotate 90\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"90\" -c:s copy"},
      {L"-rotate 180\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"180\" -c:s copy"},
      {L"-ROTATE 270\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"270\" -c:s copy"},
      {L"-rotate 45\u00B0", L"-rotate 45\u00B0 -c:s copy"},  // none of them: unchanged
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.text));
    ASSERT_EQ(Build({.file = L"a.mp4", .extraOn = true, .extra = row.text}), kCommandBuilt);
    EXPECT_EQ(Show(built.extraText), Show(row.extra));
  }
}

TEST_F(CommandBuilderTest, OverlayMacrosWrapTheRemainingText) {
  // enable='between(t,0.3,2.8)' shows the text from 0.3 to 2.8 seconds, for the credits until 7.7.
  // The credits scroll: n is the frame number, so y=h-n*2 starts at the lower edge and climbs 2
  // pixels per frame; at height 720, frame 100 stands at 520. The words after the macro, inner
  // blanks included, become the text= value.
  const struct {
    const wchar_t* text;
    const wchar_t* extra;
  } rows[] = {
      {L"-title Hello",
       L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:fontcolor=black:"
       L"text=Hello:box=1:boxborderw=8:bordercolor=black:boxcolor=white@0.5:x=(w-text_w)/2:"
       L"y=(h-text_h)/2\""},
      {L"-shadowtitle Video Title",
       L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:"
       L"fontcolor=LightYellow:text=Video Title:shadowx=5:shadowy=5:shadowcolor=black@0.5:"
       L"x=(w-text_w)/2:y=(h-text_h)/2\""},
      {L"-credits Created by Author",
       L"-vf drawtext=\"enable='between(t,0.3,7.7)':fontsize=main_h/12:font=Verdana:"
       L"fontcolor=LightYellow:text=Created by Author:shadowx=5:shadowy=5:shadowcolor=black@0.5:"
       L"x=(w-text_w)/2:y=h-n*2\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.text));
    ASSERT_EQ(Build({.extraOn = true, .extra = row.text}), kCommandBuilt);
    EXPECT_EQ(Show(built.extraText), Show(row.extra));
  }
}

TEST_F(CommandBuilderTest, SizeTable) {
  // Indexed by size. Each entry has a blank at its end and the text after it starts with another,
  // so two blanks stand before -preset. The last entry is a lone blank, because the original size
  // adds no argument.
  const wchar_t* const arguments[] = {L" -s cga ", L" -s 640:360 ", L" -s hd480 ",
                                      L" -s 1024:576 -r 25 ", L" -s hd720 ", L" -s hd1080 ", L" "};
  for (int index = 0; index < 7; ++index) {
    SCOPED_TRACE(index);
    // A test run leaves out the -map arguments, so -c:v follows the input path directly and the
    // expected beginning stays short.
    ASSERT_EQ(Build({.size = index, .flags = kTestRun}), kCommandBuilt);
    const std::wstring expected =
        std::wstring(L"FFmpeg.exe -y -i \"C:\\v\\a.avi\" -c:v libx264") + arguments[index] +
        L" -preset medium ";
    // Compares the beginning up to the preset. The arguments after it are covered by the full
    // commands above.
    EXPECT_EQ(Show(built.command.substr(0, expected.size())), Show(expected));
  }
}

TEST_F(CommandBuilderTest, LetterboxFitsEveryFrameSize) {
  // Width and height for the size indexes 0 to 5. Index 6, the original size, is left out: it has
  // no fixed frame to fit into and gets no filter.
  const int frames[][2] = {{320, 180}, {640, 360}, {852, 480}, {1024, 576}, {1280, 720}, {1920, 1080}};
  for (int index = 0; index < 6; ++index) {
    SCOPED_TRACE(index);
    // MKV without high quality has no -crf, so the filter comes straight after -movflags
    // faststart, where the search below expects it.
    ASSERT_EQ(Build({.kind = IDC_MKV, .size = index, .letterbox = true}), kCommandBuilt);
    const std::wstring w = std::to_wstring(frames[index][0]), h = std::to_wstring(frames[index][1]);
    // The template is written for 320x180. min picks the smaller scale factor, so the picture fits
    // inside, and pad centres it. A 640x480 picture with square pixels gets min(0.5, 0.375) =
    // 0.375, becomes 240x180 and has 40 black columns on either side.
    std::wstring filter =
        L"-vf \"scale=(iw*sar)*min(320/(iw*sar)\\,180/ih):ih*min(320/(iw*sar)\\,180/ih), "
        L"pad=320:180:(320-iw*min(320/iw\\,180/ih))/2:(180-ih*min(320/iw\\,180/ih))/2\" ";
    // Width first, then height. No width in the table contains the digits 180, so the second
    // replacement meets just the heights of the template.
    ReplaceText(filter, L"320", w, false, true);
    ReplaceText(filter, L"180", h, false, true);
    EXPECT_NE(FindText(built.command, L"-movflags faststart " + filter + L"-map 0:a? -c:a aac "), kNotFound)
        << Utf8(built.command);
  }
}

TEST_F(CommandBuilderTest, LogoCropByCurrentSize) {
  // One filter per size index. Sizes 2, 3 and 5 have a frame of their own, while 0, 1, 4 and 6 use
  // 1280x720. The crop keeps the middle, and the pad fills the sides with black up to the old
  // width: 160 + 960 + 160 = 1280 and 110 + 632 + 110 = 852.
  const wchar_t* const filters[] = {
      L"-vf \"scale=1280:720,crop=960:720:160:0,pad=width=1280:height=720:x=160:y=0:color=black\" ",
      L"-vf \"scale=1280:720,crop=960:720:160:0,pad=width=1280:height=720:x=160:y=0:color=black\" ",
      L"-vf \"scale=852:480,crop=632:480:110:0,pad=width=852:height=480:x=110:y=0:color=black\" ",
      L"-vf \"scale=1024:576,crop=760:576:132:0,pad=width=1024:height=576:x=132:y=0:color=black\" ",
      L"-vf \"scale=1280:720,crop=960:720:160:0,pad=width=1280:height=720:x=160:y=0:color=black\" ",
      L"-vf \"scale=1920:1080,crop=1440:1080:240:0,pad=width=1920:height=1080:x=240:y=0:"
      L"color=black\" ",
      L"-vf \"scale=1280:720,crop=960:720:160:0,pad=width=1280:height=720:x=160:y=0:color=black\" ",
  };
  for (int index = 0; index < 7; ++index) {
    SCOPED_TRACE(index);
    ASSERT_EQ(Build({.size = index, .flags = kCropLogo}), kCommandBuilt);
    // The search text includes the neighbours, -crf 25 before and -map 0:a? after, so the place of
    // the filter is checked along with its content.
    EXPECT_NE(FindText(built.command, std::wstring(L"-crf 25 ") + filters[index] + L"-map 0:a? "),
              kNotFound)
        << Utf8(built.command);
  }
  // Audio-only and copy jobs get no picture filter.
  ASSERT_EQ(Build({.kind = IDC_M4A, .flags = kCropLogo}), kCommandBuilt);
  EXPECT_EQ(FindText(built.command, L"-vf"), kNotFound);
}

TEST_F(CommandBuilderTest, SpecialJobsBranchOff) {
  // These texts lead to a job of another sort, so the status is what counts and no command is
  // compared. Case does not matter for -al and -x, nor for the .ts extension, and the description
  // after the separator has no effect. The last row shows that the .ts branch also holds in a test
  // run.
  const struct {
    Options options;
    BuildStatus status;
  } rows[] = {
      {{.extraOn = true, .extra = L"-AL\u00A0\u00B6\u00A0Set MP4 Audio Language ALT+8"}, kAudioLanguageJob},
      {{.extraOn = true, .extra = L"-al"}, kAudioLanguageJob},
      {{.extraOn = true, .extra = L"-x -AL"}, kAudioLanguageJob},  // -AL is tested first
      {{.extraOn = true, .extra = L"-x\u00A0\u00B6\u00A0Extract all streams ALT+0"}, kExtractAllJob},
      {{.extraOn = true, .extra = L"-X"}, kExtractAllJob},
      {{.extraOn = false, .extra = L"-AL"}, kCommandBuilt},
      {{.extraOn = false, .extra = L"-x"}, kCommandBuilt},
      {{.file = L"clip.ts", .extraOn = true, .extra = L"MKV\u2194MP4"}, kTsRemuxJob},
      {{.file = L"clip.TS", .kind = IDC_VIDEO_COPY, .audioCopy = true, .extraOn = true,
        .extra = L"MKV\u2194MP4", .flags = kTestRun},
       kTsRemuxJob},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.options.extra));
    // Not fatal, as nothing after it reads the build, so one wrong row does not hide the others.
    EXPECT_EQ(Build(row.options), row.status);
  }
  // A .ts source copied without the format conversion is an FFmpeg job.
  EXPECT_EQ(Build({.file = L"clip.ts", .kind = IDC_VIDEO_COPY, .audioCopy = true}), kCommandBuilt);
}

TEST_F(CommandBuilderTest, SubtitleMarksAndFollowUp) {
  // -sn and -sx set the user option (case-sensitive) and ask for the follow-up.
  for (const wchar_t* text : {L"-sn", L"-sx"}) {
    SCOPED_TRACE(Utf8(text));
    ASSERT_EQ(Build({.file = L"a.mkv", .extraOn = true, .extra = text}), kCommandBuilt);
    // The job began with flags 0, so the option was turned on by the text. addSubtitles stays
    // false, because that mark belongs to CC.
    EXPECT_TRUE(built.options.extractSubtitles);
    EXPECT_TRUE(built.subtitleFollowUp);
    EXPECT_FALSE(built.addSubtitles);
  }
  ASSERT_EQ(Build({.file = L"a.mkv", .extraOn = true, .extra = L"-SN"}), kCommandBuilt);
  // In capitals the text does not count as the macro, although -AL and -ROTATE are recognised in
  // either case. A change to case-blind matching would break this.
  EXPECT_FALSE(built.options.extractSubtitles);
  EXPECT_FALSE(built.subtitleFollowUp);

  // The option alone asks for it only in a copy job with audio copied.
  ASSERT_EQ(Build({.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .audioCopy = true,
                   .flags = kExtractSubtitles}),
            kCommandBuilt);
  // Three builds with the option on vary the conditions: a video copy with audio copied asks for
  // the follow-up, a video copy without audio copy does not, and neither does MKV with audio copy.
  EXPECT_TRUE(built.subtitleFollowUp);
  ASSERT_EQ(Build({.file = L"a.mkv", .kind = IDC_VIDEO_COPY, .flags = kExtractSubtitles}),
            kCommandBuilt);
  EXPECT_FALSE(built.subtitleFollowUp);
  ASSERT_EQ(Build({.file = L"a.mkv", .kind = IDC_MKV, .audioCopy = true, .flags = kExtractSubtitles}),
            kCommandBuilt);
  EXPECT_FALSE(built.subtitleFollowUp);

  // "CC" sets the add-subtitles mark; the next job starts without it.
  ASSERT_EQ(Build({.file = L"a.mkv", .extraOn = true, .extra = L"CC"}), kCommandBuilt);
  EXPECT_TRUE(built.addSubtitles);
  EXPECT_FALSE(built.options.extractSubtitles);
  ASSERT_EQ(Build({.file = L"a.mkv"}), kCommandBuilt);
  EXPECT_FALSE(built.addSubtitles);
}

TEST_F(CommandBuilderTest, IsPlainPath) {
  // The accepted characters run from 33 to 126. The exclamation mark and the tilde are the two
  // ends and pass; the blank (32) and 127 lie just outside and fail, as do the tab (9) and ä
  // (228). An empty path holds no forbidden character and counts as plain.
  EXPECT_TRUE(IsPlainPath(L""));
  EXPECT_TRUE(IsPlainPath(L"C:\\0\\video.mp4"));
  EXPECT_TRUE(IsPlainPath(L"!~"));
  EXPECT_FALSE(IsPlainPath(L"C:\\my videos\\"));
  EXPECT_FALSE(IsPlainPath(L"K\u00E4se.mp4"));
  EXPECT_FALSE(IsPlainPath(L"a\tb"));
  // Character 127 is a control character, so it is appended by its number instead of being written
  // in the literal.
  EXPECT_FALSE(IsPlainPath(std::wstring(L"a") + wchar_t(127)));
}

// Runs the work while every message box it shows is answered with OK; the
// boxes seen, in order.
template <typename Work>
std::vector<SeenWindow> AnsweringBoxes(Work work) {
  // Has to exist before the work starts, because a message box blocks the calling thread until it
  // is answered. It lives until the function returns, after the list for the caller has been made.
  WindowAnswerer answerer(IDOK);
  work();
  return answerer.Seen();
}

TEST_F(CommandBuilderTest, BurnInRefusesNamesFfmpegsFilterCannotTake) {
  // The rows put the forbidden character in the name and in the folder, so the whole path is
  // judged and not just the file name. The row with kGerman expects caption and text in German.
  const struct {
    const char* name;
    Options options;
    const wchar_t* caption;
    const wchar_t* text;
  } rows[] = {
      {"blank in the name", {.file = L"a b.mkv", .extraOn = true, .extra = L"-vf subtitles"},
       L"Hardcoded Subtitles",
       L"C:\\v\\a b.mkv\r\rmay not contain spaces/special chars when using this feature! "
       L"Use e.g. \"C:\\0\\video.mp4\" temporarily."},
      {"umlaut in the folder, German",
       {.file = L"a.mkv", .extraOn = true, .extra = L"-vf subtitles", .flags = kGerman,
        .source = L"C:\\K\u00E4se\\"},
       L"Hart kodierte Untertitel",
       L"C:\\K\u00E4se\\a.mkv\r\rdarf f\u00FCr diese Funktion keine "
       L"Leerzeichen/Sonderzeichen enthalten! Tempor\u00E4r z.B. \"C:\\0\\video.mp4\" verwenden."},
      // "it's" is plain ASCII, but its quote would let the rest of the name be
      // read as filter text.
      {"quote that would end the filter argument",
       {.file = L"it's',movie=x.mkv", .extraOn = true, .extra = L"-vf subtitles"}, L"Hardcoded Subtitles",
       L"C:\\v\\it's',movie=x.mkv\r\rmay not contain spaces/special chars when using this feature! "
       L"Use e.g. \"C:\\0\\video.mp4\" temporarily."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts as the opposite of the expected value, so kBuildStopped can come from the build
    // alone.
    BuildStatus status = kCommandBuilt;
    const std::vector<SeenWindow> boxes = AnsweringBoxes([&] { status = Build(row.options); });
    EXPECT_EQ(status, kBuildStopped);
    // One box and no more. The check is fatal because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Show(boxes[0].caption), Show(row.caption));
    // Message boxes show a lone CR as a line break; the text is what we passed.
    EXPECT_EQ(Show(boxes[0].text), Show(row.text));
    // The controls keep what was changed before: nothing here.
    EXPECT_TRUE(Checked(IDC_MP4));
    // A burn-in that goes ahead turns audio copy on and sets size 6. Off and 4 therefore show that
    // the refusal came before those changes.
    EXPECT_FALSE(Checked(IDC_AUDIO_COPY));
    EXPECT_EQ(Selection(IDC_SIZE), 4);
  }
}

TEST_F(CommandBuilderWindowTest, BurnInRefusalEndsTheJobWithSuccess) {
  // The whole job ends there with success, so the batch goes on.
  ApplyToWindow({.file = L"a b.mkv", .extraOn = true, .extra = L"-vf subtitles"});
  // Starts at -1, so the 0 checked below has to be the answer of RunFileJob. The whole job runs
  // here, not just the build, with the dialog as its window.
  int result = -1;
  const std::vector<SeenWindow> again = AnsweringBoxes([&] { result = RunFileJob(dialog, jobFile); });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(Show(again[0].caption), Show(L"Hardcoded Subtitles"));
  // The controls keep what was changed before: nothing here.
  EXPECT_TRUE(WindowChecked(IDC_MP4));
  EXPECT_FALSE(WindowChecked(IDC_AUDIO_COPY));
  EXPECT_EQ(WindowSelection(IDC_SIZE), 4);
}

// ---------------------------------------------------------------------------
// Macros that read or probe real files.

std::wstring WithBackslash(std::wstring folder) {
  // Takes the folder by value, so the caller's string is not changed. Options::source and the
  // folder globals need the final backslash, since the file name is joined on without one.
  EnsureTrailingBackslash(folder);
  return folder;
}

TEST_F(CommandBuilderTest, ChaptersOnMatroskaAddTheChapterInput) {
  // Fatal when there is no clip: the macro works on the real file while the command is built, so
  // the rest of the test would mean nothing.
  ASSERT_FALSE(TestMedia(L"clip.mkv").empty());
  // Declared outside the loop because Options::source points into this string.
  const std::wstring media = WithBackslash(MediaFolder());
  for (const wchar_t* file : {L"clip.mkv", L"clip.webm"}) {
    SCOPED_TRACE(Utf8(file));
    ASSERT_FALSE(TestMedia(file).empty());
    ASSERT_EQ(Build({.file = file, .extraOn = true, .extra = L"-chapters", .source = media.c_str()}),
              kCommandBuilt);
    EXPECT_TRUE(Checked(IDC_VIDEO_COPY));
    EXPECT_TRUE(Checked(IDC_AUDIO_COPY));
    EXPECT_EQ(Selection(IDC_SIZE), 6);
    const std::wstring chapters = ChapterFile();
    // The chapter file must be there once the build is done, since FFmpeg opens it as the second
    // input when the command runs.
    EXPECT_TRUE(PathExists(chapters));
    // A .webm source gets -r 24 as in the plain WebM command, but here it stands after
    // -map_metadata 1 and not straight after the first input.
    const std::wstring webm = EndsWithNoCase(file, L".webm") ? L"-r 24 " : L"";
    // FFmpeg counts inputs from 0, so -map_metadata 1 takes the metadata from the chapter file and
    // -map 0 takes the streams from the clip.
    EXPECT_EQ(Show(built.command),
              Show(L"FFmpeg.exe -y -i \"" + media + file + L"\"  -i \"" + chapters +
                   L"\" -map_metadata 1 " + webm + L"  -map 0 -c copy -ignore_unknown   \"D:\\out\\_NEW-" +
                   file + L"\""));
  }
}

TEST_F(CommandBuilderTest, VolumeMacroUsesTheMeasuredGain) {
  // Tones that peak at -20 dB: the gain is the peak's distance to 0 dB less
  // 0.3 dB. The MP3 coding of the tone peaks at -20.4 dB, the same every time.
  const struct {
    // For the M4A the peak of -20 dB gives 20 - 0.3 = 19.7; for the MP3 the peak of -20.4 dB gives
    // 20.4 - 0.3 = 20.1. The two files also show two encoders, aac and libmp3lame.
    const wchar_t* file;
    const wchar_t* extra;  // the Cut/Extra text afterwards
    const wchar_t* arguments;  // between the input path and the output path
  } rows[] = {
      {L"level20.m4a", L"-af \"volume=19.7dB\" -c:s copy",
       L"  -c:s copy -c:v copy -map 0 -c:a aac -b:a 96k -ac 2 -ignore_unknown "
       L"-af \"[a:0] volume=19.7dB\" -c:s copy "},
      {L"level20.mp3", L"-af \"volume=20.1dB\" -c:s copy",
       L"  -c:s copy -vn -sn -map 0:a? -c:a libmp3lame -ac 2 -aq 3 "
       L"-af \"[a:0] volume=20.1dB\" -c:s copy "},
  };
  const std::wstring media = WithBackslash(MediaFolder());
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.file));
    ASSERT_FALSE(TestMedia(row.file).empty());
    // Audio copy is on at the start and has to be off afterwards, because FFmpeg cannot filter a
    // stream it copies. Video copy comes on, so the sound alone is encoded again.
    ASSERT_EQ(Build({.file = row.file, .audioCopy = true, .extraOn = true,
                     .extra = L"-af \"volume=?dB\"\u00A0\u00B6\u00A0Audio: normal. ALT+N",
                     .source = media.c_str()}),
              kCommandBuilt);
    EXPECT_TRUE(Checked(IDC_VIDEO_COPY));
    EXPECT_FALSE(Checked(IDC_AUDIO_COPY));
    EXPECT_EQ(Selection(IDC_SIZE), 6);
    // The filter has two forms: the extra text holds volume= alone, while the command puts [a:0]
    // before it.
    EXPECT_EQ(Show(built.extraText), Show(row.extra));
    // The box shows the measured line from now on.
    std::wstring shown = row.extra;
    // Makes the line for the box from the expected extra text: -c:s copy goes, and the separator
    // with the description takes its place, so the quoted filter with 19.7dB is followed by
    // (Volume Correction).
    ReplaceText(shown, L" -c:s copy", L"\u00A0\u00B6\u00A0(Volume Correction)", false, false);
    // Fatal, since back() needs an entry. The new text is expected as the last change, after those
    // of the marks and the size.
    ASSERT_FALSE(built.changes.empty());
    EXPECT_EQ(built.changes.back().control, OptionControl::kExtraText);
    EXPECT_EQ(Show(built.changes.back().text), Show(shown));
    EXPECT_EQ(Show(built.options.extraBox), Show(shown));
    EXPECT_EQ(Show(built.command), Show(L"FFmpeg.exe -y -i \"" + media + row.file + L"\"" + row.arguments +
                                      L"\"D:\\out\\_NEW-" + row.file + L"\""));
  }
}

TEST_F(CommandBuilderTest, VolumeMacroOnAFileWithoutAudioLeavesTheBox) {
  // The folder is fresh, so absent.m4a does not exist there and no peak can be measured. The build
  // still succeeds: the filter is dropped and -c:s copy remains, with its leading blank.
  const std::wstring folder = FreshFolder(L"command_builder_volume_missing");
  ASSERT_EQ(Build({.file = L"absent.m4a", .extraOn = true, .extra = L"-af \"volume=?dB\"",
                   .source = folder.c_str()}),
            kCommandBuilt);
  EXPECT_EQ(Show(built.extraText), Show(L" -c:s copy"));
  // With no change to the text, the box keeps its question mark, so the line can still measure a
  // later file.
  for (const OptionChange& change : built.changes) EXPECT_NE(change.control, OptionControl::kExtraText);
  EXPECT_EQ(Show(built.options.extraBox), Show(L"-af \"volume=?dB\""));
}

TEST_F(CommandBuilderWindowTest, VolumeMacroShowsTheMeasuredLineInTheBox) {
  ASSERT_FALSE(TestMedia(L"level20.m4a").empty());
  const std::wstring media = WithBackslash(MediaFolder());
  ASSERT_EQ(BuildInWindow({.file = L"level20.m4a", .audioCopy = true, .extraOn = true,
                           .extra = L"-af \"volume=?dB\"", .source = media.c_str()}),
            kCommandBuilt);
  wchar_t text[256] = {};
  // Asks the control itself, because windowJob would hold the builder's text even if it had not
  // reached the box.
  GetDlgItemTextW(dialog, IDC_EXTRA, text, 256);
  EXPECT_EQ(Show(text), Show(L"-af \"volume=19.7dB\"\u00A0\u00B6\u00A0(Volume Correction)"));
  EXPECT_TRUE(WindowChecked(IDC_VIDEO_COPY));
  EXPECT_FALSE(WindowChecked(IDC_AUDIO_COPY));
  // The next file measures again from the line the box shows.
  EXPECT_EQ(Show(windowJob.extraText), Show(L"-af \"volume=19.7dB\" -c:s copy"));
}

TEST_F(CommandBuilderTest, AddSubtitlesPrefersTheSourcesOwnFile) {
  // A fresh folder decides which subtitle files exist at each step. The film itself is not
  // written, and the builds succeed without it.
  const std::wstring folder = FreshFolder(L"command_builder_cc");
  // The languages mark the files: German in film.vtt, French in CC.srt and English in the later
  // film.srt. The tag ger, fre or eng in the command thus tells which file was read, besides its
  // name.
  WriteFileBytes(folder + L"film.vtt", "WEBVTT\r\n\r\n00:00.500 --> 00:01.500\r\nDas ist nicht gut\r\n");
  WriteFileBytes(folder + L"CC.srt", "1\r\n00:00:00,500 --> 00:00:01,500\r\nJe vous dis qu'il est toujours l\xC3\xA0\r\n");
  // Used for both builds of film.mp4, so the difference between the two commands comes from the
  // folder's contents alone. It points into folder, which lives until the test ends.
  const Options options{.file = L"film.mp4", .extraOn = true, .extra = L"CC", .source = folder.c_str()};

  // A .vtt of the same name wins over CC.srt.
  ASSERT_EQ(Build(options), kCommandBuilt);
  EXPECT_EQ(Show(built.command),
            Show(L"FFmpeg.exe -y -i \"" + folder + L"film.mp4\"   -f webvtt -i \"" + folder +
                 L"film.vtt\"  -c:v copy -c:a copy -map 0:? -map 1:?  -c:s mov_text "
                 L"-metadata:s:s:0 language=ger  \"D:\\out\\_NEW-film.mp4\""));

  // A .srt of the same name wins over both.
  WriteFileBytes(folder + L"film.srt", "1\r\n00:00:00,500 --> 00:00:01,500\r\nWhere are you?\r\n");
  ASSERT_EQ(Build(options), kCommandBuilt);
  EXPECT_EQ(Show(built.command),
            Show(L"FFmpeg.exe -y -i \"" + folder + L"film.mp4\"   -f srt -i \"" + folder +
                 L"film.srt\"  -c:v copy -c:a copy -map 0:? -map 1:?  -c:s mov_text "
                 L"-metadata:s:s:0 language=eng  \"D:\\out\\_NEW-film.mp4\""));

  // Neither: the folder's CC.srt, with its language.
  ASSERT_EQ(Build({.file = L"clip.mkv", .extraOn = true, .extra = L"CC", .source = folder.c_str()}),
            kCommandBuilt);
  // No subtitle file here has the name of clip.mkv, so the shared one is taken. The output is MKV,
  // so the subtitle codec is srt where the MP4 commands above have mov_text.
  EXPECT_EQ(Show(built.command),
            Show(L"FFmpeg.exe -y -i \"" + folder + L"clip.mkv\"   -f srt -i \"" + folder +
                 L"CC.srt\" -c:v copy -c:a copy -map 0:? -map 1:?  -c:s srt "
                 L"-metadata:s:s:0 language=fre  \"D:\\out\\_NEW-clip.mkv\""));
}

// ---------------------------------------------------------------------------
// Built commands run by the real FFmpeg.exe.

std::string Probe(const std::wstring& path) {
  // With an input and no output FFmpeg prints what it found and ends with an error, so the exit
  // code is not looked at and just the text is returned.
  const ProgramResult probe = RunFfmpegTool(L"-hide_banner -i " + Quoted(path));
  return probe.output;
}

struct RunCase {
  const char* name;
  // TestMedia has to supply this clip, and options.file names it for the builder, so the two must
  // agree in a row.
  const wchar_t* clip;
  Options options;
  const wchar_t* output;              // name in the target folder
  std::vector<const char*> expected;  // texts FFmpeg -i shows for the output
  // Texts that must be missing, such as Subtitle: after burning in or Video: in an audio file.
  // They catch a stream that was mapped by mistake.
  std::vector<const char*> absent;
  // Stands last with a default of 0, so rows without a rate leave it out and skip the check.
  int audioKbpsBelow = 0;  // when set: the audio stream's bit rate stays under it
};

// The bit rate FFmpeg -i shows on the first audio stream line, or -1.
int AudioKbps(const std::string& probe) {
  // For a line such as Audio: aac, 44100 Hz, mono, 64 kb/s the result is 64. The search starts at
  // the audio stream, so the overall rate on the Duration line before it is not taken.
  const size_t line = probe.find("Audio: ");
  if (line == std::string::npos) return -1;
  const size_t unit = probe.find(" kb/s", line);
  const size_t end = probe.find('\n', line);
  // A unit found beyond the line's end belongs to another stream. On a last line without a
  // newline, end is npos, which no position exceeds, so the unit still counts.
  if (unit == std::string::npos || unit > end) return -1;
  // The loop walks back from the blank before kb/s over the digits, no further than the Audio:
  // text, and atoi reads from there up to that blank. Without digits start stays at unit and the
  // result is -1.
  size_t start = unit;
  while (start > line && isdigit(static_cast<unsigned char>(probe[start - 1]))) --start;
  return start == unit ? -1 : atoi(probe.c_str() + start);
}

// The expected texts are searched as substrings: Duration: 00:00:01 also matches 1.05 seconds, so
// small differences in length do no harm. Fast presets, small sizes and copy jobs keep much of the
// table short. Several rows write the same name into one folder, and -y in the command lets a
// later run replace the earlier file.
const RunCase kRuns[] = {
    {"example settings", L"clip.avi", {.file = L"clip.avi"}, L"_NEW-clip.mp4",
     {"Video: h264", "1280x720", "Audio: aac"}, {}},
    {"mkv hevc, high quality, letterbox", L"clip.mkv",
     {.file = L"clip.mkv", .kind = IDC_MKV, .size = 1, .preset = 1, .letterbox = true,
      .flags = kHevc | kHighQuality},
     L"_NEW-clip.mkv", {"matroska", "Video: hevc", "640x360", "Audio: aac"}, {}},
    {"lossless", L"clip.mp4", {.file = L"clip.mp4", .kind = IDC_MKV, .size = 0, .preset = 0},
     L"_NEW-clip.mkv", {"Video: ffv1", "Audio: flac"}, {}},
    {"logo crop", L"clip.mp4", {.file = L"clip.mp4", .size = 2, .preset = 1, .flags = kCropLogo},
     L"_NEW-clip.mp4", {"Video: h264", "852x480"}, {}},
    {"MKV to MP4", L"with_srt.mkv",
     {.file = L"with_srt.mkv", .extraOn = true, .extra = L"MKV\u2194MP4"}, L"_NEW-with_srt.mp4",
     {"Video: h264", "Audio: aac", "Subtitle: mov_text"}, {}},
    {"burn-in subtitles", L"with_srt.mkv",
     {.file = L"with_srt.mkv", .preset = 1, .extraOn = true, .extra = L"-vf subtitles"},
     L"_NEW-with_srt.mp4", {"Video: h264", "320x240", "Audio: aac"}, {"Subtitle:"}},
    // The written rotation as every FFmpeg shows it (4.x adds a "rotate" tag).
    {"rotation", L"clip.mp4", {.file = L"clip.mp4", .extraOn = true, .extra = L"-rotate 90\u00B0"},
     L"_NEW-clip.mp4", {"displaymatrix: rotation of 90.00 degrees", "Video: h264"}, {}},
    {"slow motion", L"clip.avi",
     {.file = L"clip.avi", .preset = 1, .extraOn = true, .extra = L"-vf \"setpts=2*PTS\""},
     L"_NEW-clip.mp4", {"Duration: 00:00:06", "Video: h264", "Audio: aac"}, {}},
    {"ts into mp4", L"clip.ts", {.file = L"clip.ts", .size = 0, .preset = 1}, L"_NEW-clip.mp4",
     {"Video: h264", "Audio: aac"}, {}},
    {"m4a at 64k", L"tone.mp3", {.file = L"tone.mp3", .kind = IDC_M4A, .flags = kAudio64k},
     L"_NEW-tone.m4a", {"Audio: aac"}, {"Video:"}, 75},
    {"m4a at 96k", L"tone.mp3", {.file = L"tone.mp3", .kind = IDC_M4A}, L"_NEW-tone.m4a",
     {"Audio: aac"}, {"Video:"}, 110},
    {"mp3 with a cut", L"clip.webm",
     {.file = L"clip.webm", .kind = IDC_MP3, .extraOn = true, .extra = L"-ss 1 -t 1"},
     L"_NEW-clip.mp3", {"Audio: mp3", "Duration: 00:00:01"}, {"Video:"}},
    {"title overlay", L"clip.mp4",
     {.file = L"clip.mp4", .preset = 1, .extraOn = true, .extra = L"-title Hello"}, L"_NEW-clip.mp4",
     {"Video: h264", "320x240", "Audio: aac"}, {}},
    {"DVD cinemascope", L"clip.avi",
     {.file = L"clip.avi", .kind = IDC_MKV, .preset = 1, .extraOn = true,
      .extra = L"-vf \"crop=1024:432:0:72\""},
     L"_NEW-clip.mkv", {"Video: h264", "1024x432"}, {}},
    {"chapters", L"clip.mkv", {.file = L"clip.mkv", .extraOn = true, .extra = L"-chapters"},
     L"_NEW-clip.mkv", {"Chapter #0:0", "Video: h264", "Audio: aac"}, {}},
    {"volume normalisation", L"quiet.m4a",
     {.file = L"quiet.m4a", .extraOn = true, .extra = L"-af \"volume=?dB\""}, L"_NEW-quiet.m4a",
     {"Audio: aac"}, {}},
    {"video copy, german", L"clip.mkv",
     {.file = L"clip.mkv", .kind = IDC_VIDEO_COPY, .audioCopy = true, .flags = kGerman},
     L"_NEU-clip.mkv", {"Video: h264", "Audio: aac"}, {}},
};

// FFmpeg's drawtext finds fonts through fontconfig, which needs a config
// file. Wine's font folder holds no TrueType files, so the test points it at
// Debian's fonts; "Verdana" then matches the nearest family there.
std::wstring FontConfigEnvironment(const std::wstring& folder) {
  // The folder must end in a backslash, as the name is appended directly. The font cache goes into
  // the same folder. The result has the form NAME=value, which RunProgram receives with each
  // command of the table.
  const std::wstring config = folder + L"fonts.conf";
  WriteFileBytes(config, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>C:\\windows\\Fonts</dir>\n"
                         "<dir>Z:\\usr\\share\\fonts\\truetype</dir>\n"
                         "<cachedir>" + Utf8(folder) + "fontcache</cachedir>\n</fontconfig>\n");
  return L"FONTCONFIG_FILE=" + config;
}

TEST_F(CommandBuilderTest, BuiltCommandsRunWithFfmpeg) {
  const std::wstring target = FreshFolder(L"command_builder_run");
  const std::wstring fonts = FontConfigEnvironment(FreshFolder(L"command_builder_fonts"));
  const std::wstring media = WithBackslash(MediaFolder());
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(TestMedia(c.clip).empty());
    Apply(c.options);
    sourceFolder = media;
    targetFolder = target;
    ASSERT_EQ(BuildNow(), kCommandBuilt);
    // Compares the path before the run, so a wrong output name shows up here and not just as a
    // probe that finds no file.
    EXPECT_EQ(Show(built.outputPath), Show(L"\"" + target + c.output + L"\""));
    const ProgramResult run = RunProgram(built.command, 120000, BinFolder(), fonts);
    // Fatal, because exit code and output say nothing about a program that did not start.
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0u) << Utf8(built.command) << "\n" << run.output;
    // Probes the name from the table and not the one from the build, so the file has to be where
    // the row says.
    const std::string probe = Probe(target + c.output);
    for (const char* text : c.expected) EXPECT_NE(probe.find(text), std::string::npos) << text << "\n" << probe;
    for (const char* text : c.absent) EXPECT_EQ(probe.find(text), std::string::npos) << text << "\n" << probe;
    if (c.audioKbpsBelow) {
      const int kbps = AudioKbps(probe);
      // The lower limit lies 40 under the upper one: for 64k the rate must be between 35 and 75,
      // for 96k between 70 and 110, limits excluded. It also catches the -1 of AudioKbps, which
      // would pass the upper check.
      EXPECT_GT(kbps, c.audioKbpsBelow - 40) << probe;
      EXPECT_LT(kbps, c.audioKbpsBelow) << probe;
    }
  }
}

TEST_F(CommandBuilderTest, AddedSubtitlesRunWithFfmpeg) {
  const std::wstring folder = FreshFolder(L"command_builder_cc_run");
  const std::wstring clip = TestMedia(L"clip.mp4");
  ASSERT_FALSE(clip.empty());
  // Subtitles are looked for beside the source, so the clip is copied into the folder that gets
  // the .srt. The shared media folder stays as it is.
  ASSERT_TRUE(CopyFileW(clip.c_str(), (folder + L"clip.mp4").c_str(), FALSE));
  // Named like the clip, so it is taken as the clip's own subtitle file. The English sentences are
  // what the language eng is recognised from.
  WriteFileBytes(folder + L"clip.srt",
                 "1\r\n00:00:00,500 --> 00:00:01,500\r\nWhere are you going?\r\n\r\n"
                 "2\r\n00:00:01,800 --> 00:00:02,800\r\nWhat do you see?\r\n\r\n");
  const std::wstring target = FreshFolder(L"command_builder_cc_out");
  Apply({.file = L"clip.mp4", .extraOn = true, .extra = L"CC", .source = folder.c_str()});
  targetFolder = target;
  ASSERT_EQ(BuildNow(), kCommandBuilt);
  // No font environment is passed, since the subtitles go in as a stream and no text is drawn.
  const ProgramResult run = RunProgram(built.command, 120000, BinFolder());
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0u) << Utf8(built.command) << "\n" << run.output;
  const std::string probe = Probe(target + L"_NEW-clip.mp4");
  EXPECT_NE(probe.find("Video: h264"), std::string::npos) << probe;
  EXPECT_NE(probe.find("Audio: aac"), std::string::npos) << probe;
  EXPECT_NE(probe.find("Subtitle: mov_text"), std::string::npos) << probe;
  // FFmpeg shows the language of a stream in brackets, so the tag from -metadata:s:s:0
  // language=eng has to have reached the finished file.
  EXPECT_NE(probe.find("(eng)"), std::string::npos) << probe;
}

TEST_F(CommandBuilderTest, HevcKeepsAFileNamedLibx264) {
  const std::wstring folder = FreshFolder(L"command_builder_x264_name");
  const std::wstring clip = TestMedia(L"clip.mp4");
  ASSERT_FALSE(clip.empty());
  // The name contains the encoder's name. If the HEVC rule changed the input path as well, FFmpeg
  // would look for demo libx265 test.mp4 and fail.
  ASSERT_TRUE(CopyFileW(clip.c_str(), (folder + L"demo libx264 test.mp4").c_str(), FALSE));
  const std::wstring target = FreshFolder(L"command_builder_x264_out");
  Apply({.file = L"demo libx264 test.mp4", .size = 0, .preset = 1, .flags = kHevc, .source = folder.c_str()});
  targetFolder = target;
  ASSERT_EQ(BuildNow(), kCommandBuilt);
  const ProgramResult run = RunProgram(built.command, 120000, BinFolder());
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0u) << Utf8(built.command) << "\n" << run.output;
  const std::wstring output = target + L"_NEW-demo libx264 test.mp4";
  // Shows that the output kept its name too; the probe after it then proves that the encoder
  // argument was the part that changed.
  ASSERT_TRUE(PathExists(output)) << Utf8(built.command);
  const std::string probe = Probe(output);
  EXPECT_NE(probe.find("Video: hevc"), std::string::npos) << probe;
}

}  // namespace

namespace {

// The number in "-af \"volume=5.0dB\"", or -1 when there is none.
double GainOf(const std::wstring& filter) {
  // 7 is the length of volume=, so _wtof starts at the number and stops at the d: volume=5.0dB
  // gives 5.0. The -1 for a text without it lies below the gains expected here, so the checks on
  // the result reject it.
  const size_t at = filter.find(L"volume=");
  return at == std::wstring::npos ? -1 : _wtof(filter.c_str() + at + 7);
}

TEST_F(CommandBuilderTest, VolumeNormalisationBringsThePeakUp) {
  const std::wstring quiet = TestMedia(L"quiet.m4a");
  ASSERT_FALSE(quiet.empty());
  const double before = GainOf(DetectVolumeGain(nullptr, quiet));
  // A clip that is already loud would prove nothing, so it has to need more than 10 dB before the
  // test goes on.
  ASSERT_GT(before, 10.0) << "the quiet clip peaks about 30 dB down";
  const std::wstring target = FreshFolder(L"command_builder_volume");
  Apply({.file = L"quiet.m4a", .extraOn = true, .extra = L"-af \"volume=?dB\""});
  // sourceFolder copies the text, so a temporary is enough here, unlike for Options::source. Both
  // folders are set after Apply, which would overwrite them.
  sourceFolder = WithBackslash(MediaFolder());
  targetFolder = target;
  ASSERT_EQ(BuildNow(), kCommandBuilt);
  const ProgramResult run = RunProgram(built.command, 120000, BinFolder());
  ASSERT_EQ(run.exitCode, 0u) << Utf8(built.command) << "\n" << run.output;
  // Measures the finished file in the same way as the clip: what is left is the gain it would
  // still need, which must be small if the peak was raised.
  const double after = GainOf(DetectVolumeGain(nullptr, target + L"_NEW-quiet.m4a"));
  // Rejects the -1 of GainOf, which would pass the upper limit below although nothing was
  // measured.
  EXPECT_GE(after, 0.0);
  // Near -0.3 dB, less the 3 dB that "-ac 2" costs a mono source.
  EXPECT_LT(after, 5.0) << "before: " << before;
}

}  // namespace
