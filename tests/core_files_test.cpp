// Path pieces, file existence, the output-name rule, the whole-file reader
// and writer, the 8-bit writers and today's date.
#include <gtest/gtest.h>

#include <windows.h>

#include "core/files.h"
#include "core/output_name.h"
#include "core/state.h"
#include "support/paths.h"

namespace {

// Runs the file helpers against real files in folders from FreshFolder, and the pure name and path
// rules against small tables. Contents are set up and checked with WriteFileBytes and
// ReadFileBytes, while handles the tests hold open themselves provoke the sharing conflicts. Where
// a failure's reason matters, GetLastError is read straight after the failing call. The prefix
// test changes the global uiGerman and sets it back to false at its end.
TEST(ParentPath, CutsAtTheLastBackslash) {
  // The stray quote in the third case counts as an ordinary character, so the cut falls before
  // Holiday and not after it. A bare name and a name right behind a leading backslash both give an
  // empty parent, so an empty result does not tell the two apart.
  struct { const wchar_t* path; const wchar_t* parent; } cases[] = {
      {L"C:\\", L"C:"},
      {L"C:\\Media\\Holiday\\", L"C:\\Media\\Holiday"},
      {L"C:\\Media\\Holiday\"", L"C:\\Media"},
      {L"C:\\Media\\clip.mp4", L"C:\\Media"},
      {L"clip.mp4", L""},
      {L"\\clip.mp4", L""},
      {L"", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParentPath(c.path), c.parent) << testing::PrintToString(std::wstring(c.path));
}

TEST(Paths, ExistenceFolderOfPathAndWildcards) {
  const std::wstring folder = FreshFolder(L"core_files");
  const std::wstring file = folder + L"clip.mp4";
  WriteFileBytes(file, "x");
  // A folder named like a clip. Without it the "sub*" search below would find nothing at all and
  // could not show that folders are passed over.
  CreateDirectoryW((folder + L"sub.mp4").c_str(), nullptr);

  EXPECT_TRUE(PathExists(file));
  EXPECT_TRUE(PathExists(folder));
  EXPECT_FALSE(PathExists(folder + L"missing.mp4"));
  EXPECT_TRUE(PathExistsAnsi(Utf8(file)));

  // The path from FreshFolder ends in a backslash. It is dropped here because FolderOfPath gives
  // its results without one.
  const std::wstring bare = folder.substr(0, folder.size() - 1);
  EXPECT_EQ(FolderOfPath(bare), bare);             // an existing folder is itself
  EXPECT_EQ(FolderOfPath(file), bare);             // a file gives its folder
  // Neither part exists on disk, so only the text decides: the cut at the last backslash leaves a
  // folder that need not exist either.
  EXPECT_EQ(FolderOfPath(bare + L"\\nothing\\here"), bare + L"\\nothing");
  EXPECT_EQ(FolderOfPath(L"plain"), L"");

  EXPECT_TRUE(AnyFileMatches(folder + L"*.mp4"));
  EXPECT_FALSE(AnyFileMatches(folder + L"sub*"));  // only a folder matches
  EXPECT_FALSE(AnyFileMatches(folder + L"*.mkv"));
  // Our own results count unless they are left out, and only they are.
  WriteFileBytes(folder + L"_NEW-clip.mkv", "x");
  EXPECT_TRUE(AnyFileMatches(folder + L"*.mkv"));
  EXPECT_FALSE(AnyFileMatches(folder + L"*.mkv", OutputFiles::kSkip));
  // Skipping drops only names with an output prefix; clip.mp4 has none and still counts.
  EXPECT_TRUE(AnyFileMatches(folder + L"*.mp4", OutputFiles::kSkip));
}

TEST(ExpandEnvironmentInPlace, ExpandsKnownAndKeepsUnknownVariables) {
  // The value has no trailing backslash, so the one in the expected result is the literal
  // character after the closing percent sign.
  SetEnvironmentVariableW(L"TAVIX_TEST_DIR", L"D:\\Videos");
  std::wstring path = L"%TAVIX_TEST_DIR%\\";
  ExpandEnvironmentInPlace(path);
  EXPECT_EQ(path, L"D:\\Videos\\");

  std::wstring unknown = L"%TAVIX_NO_SUCH_VARIABLE%\\";
  ExpandEnvironmentInPlace(unknown);
  // An unknown name stays with its percent signs, so a path can still hold a % after expansion.
  EXPECT_EQ(unknown, L"%TAVIX_NO_SUCH_VARIABLE%\\");

  // A long expansion is not cut.
  const std::wstring longValue(700, L'x');
  // 700 characters is well beyond MAX_PATH (260), so a fixed path buffer would fail here; the full
  // result is 701 characters with the backslash.
  SetEnvironmentVariableW(L"TAVIX_TEST_LONG", longValue.c_str());
  std::wstring longPath = L"%TAVIX_TEST_LONG%\\";
  ExpandEnvironmentInPlace(longPath);
  EXPECT_EQ(longPath, longValue + L"\\");
}

TEST(IsOutputName, MatchesOnlyTheTwoOutputPrefixes) {
  // `listed` is the opposite of what IsOutputName returns: true means the name is no output. The
  // prefix must start at the first character and include the hyphen, in either case of letters:
  // "_nEw-x" and the bare "_NEU-" match, while "_NEW", "_NEU_clip.mp4" and " _NEW-clip.mp4" do
  // not.
  const struct { const wchar_t* name; bool listed; } cases[] = {
      {L"_NEW-clip.mp4", false}, {L"_neu-clip.mp4", false}, {L"_New-Clip.mkv", false},
      {L"_NEU-", false},         {L"_nEw-x", false},        {L"_NEW", true},
      {L"_NEWS.mp4", true},      {L"_NEU_clip.mp4", true},  {L"x_NEW-clip.mp4", true},
      {L"_Clip.mp4", true},      {L"[2020] Clip.mp4", true}, {L"NEW-clip.mp4", true},
      {L"_NEU", true},           {L"_NE-clip.mp4", true},   {L" _NEW-clip.mp4", true},
      {L"", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsOutputName(c.name), !c.listed) << testing::PrintToString(std::wstring(c.name));
}

// The prefix follows the UI language; the rule leaves out both languages'
// results whatever the UI language is.
TEST(OutputNamePrefix, FollowsTheUiLanguageAndBothAreLeftOut) {
  for (const bool german : {false, true}) {
    // OutputNamePrefix looks at this global when called, so the change takes effect on the next
    // line.
    uiGerman = german;
    EXPECT_STREQ(OutputNamePrefix(), german ? L"_NEU-" : L"_NEW-");
    EXPECT_TRUE(IsOutputName(std::wstring(OutputNamePrefix()) + L"clip.mp4"));
    EXPECT_TRUE(IsOutputName(L"_NEW-clip.mp4"));
    EXPECT_TRUE(IsOutputName(L"_NEU-clip.mp4"));
  }
  // Tests that run later in the same process must not inherit the German prefix.
  uiGerman = false;
}

// Who may read a file that another handle holds open: the reader shared with
// writers reads a report its writer still holds, the lone reader reads no
// file held open elsewhere, and a file nobody holds is read either way.
TEST(ReadWholeFile, SharingDecidesWhetherAHeldFileIsRead) {
  const std::wstring folder = FreshFolder(L"core_read_sharing");
  // Windows checks sharing both ways: the reader must tolerate the access the holder has, and the
  // holder must tolerate reading. That is why the exclusive writer shuts out even kWithWriters,
  // and why kAlone fails against a holder that shares everything. The holder with DELETE access is
  // read only if the reader shares deleting too.
  const struct {
    const char* holder;
    DWORD access, share;  // of the handle held meanwhile; 0 access: none held
    ReadSharing sharing;
    bool read;
  } cases[] = {
      {"none", 0, 0, ReadSharing::kAlone, true},
      {"none", 0, 0, ReadSharing::kWithWriters, true},
      {"report writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
       ReadSharing::kWithWriters, true},
      {"report writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
       ReadSharing::kAlone, false},
      {"writer that may delete", GENERIC_WRITE | DELETE,
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, ReadSharing::kWithWriters, true},
      {"fopen writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
       ReadSharing::kWithWriters, true},
      {"reader", GENERIC_READ, FILE_SHARE_READ, ReadSharing::kAlone, false},
      {"exclusive writer", GENERIC_WRITE, 0, ReadSharing::kWithWriters, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::wstring path = folder + std::to_wstring(++n) + L".txt";
    WriteFileBytes(path, "written so far");
    // Lives for one round of the loop, so each holder is closed before the next case starts.
    ScopedHandle held;
    if (c.access) {
      held = OwnedFileHandle(
          CreateFileW(path.c_str(), c.access, c.share, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(held) << c.holder;
    }
    // Filled beforehand to show that a failed read empties the string and a good one replaces it
    // instead of appending.
    std::string bytes = "left over";
    EXPECT_EQ(ReadWholeFile(path, c.sharing, bytes), c.read) << c.holder << " " << n;
    EXPECT_EQ(bytes, c.read ? "written so far" : "") << c.holder << " " << n;
  }
}

TEST(ReadWholeFile, ReadsWhatTheWriterAddedAndStopsAtTheLimit) {
  const std::wstring path = FreshFolder(L"core_read_growing") + L"report.txt";
  const ScopedHandle writer = OwnedFileHandle(
      CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(writer);
  std::string bytes;
  // An empty file is a success with no bytes, unlike a missing one, which gives false.
  EXPECT_TRUE(ReadWholeFile(path, ReadSharing::kWithWriters, bytes));  // empty so far
  EXPECT_EQ(bytes, "");
  // More than one piece of the reader's, so the loop's seams are crossed.
  const std::string block = std::string(65536 * 2 + 17, 'a') + "end";
  // The block is 2 * 65536 + 17 + 3 = 131092 bytes; its "end" shows whether the tail arrived. The
  // writer stays open, so the next read sees data from a file still in use.
  EXPECT_EQ(WriteText(writer.get(), block), block.size());
  EXPECT_TRUE(ReadWholeFile(path, ReadSharing::kWithWriters, bytes));
  EXPECT_EQ(bytes, block);
  // Reaching the limit is no failure: 0 gives true with an empty string, 65536 exactly that many
  // bytes, and one more than the size simply the whole file.
  for (const size_t most : {size_t{0}, size_t{1}, size_t{65536}, block.size() - 1, block.size(),
                            block.size() + 1}) {
    EXPECT_TRUE(ReadWholeFile(path, ReadSharing::kWithWriters, bytes, most));
    EXPECT_EQ(bytes, block.substr(0, most)) << most;
  }
}

TEST(ReadWholeFile, AMissingFileOrAFolderIsNoFile) {
  const std::wstring folder = FreshFolder(L"core_read_missing");
  std::string bytes = "left over";
  EXPECT_FALSE(ReadWholeFile(folder + L"missing.txt", ReadSharing::kWithWriters, bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(ReadWholeFile(folder + L"no such folder\\a.txt", ReadSharing::kAlone, bytes));
  // The folder exists, yet it gives false: PathExists being true does not mean the reader can read
  // the path.
  EXPECT_FALSE(ReadWholeFile(folder, ReadSharing::kAlone, bytes));
}

TEST(WriteWholeFile, ReplacesTheOldFileWithExactlyTheBytes) {
  const std::wstring folder = FreshFolder(L"core_write_whole");
  const std::wstring path = folder + L"s.cmd";
  // 100 old bytes against 11 new ones: if the file were overwritten without being cut, 89 x's
  // would follow the new text.
  WriteFileBytes(path, std::string(100, 'x'));
  ASSERT_TRUE(WriteWholeFile(path, "@ECHO OFF\r\n"));
  EXPECT_EQ(ReadFileBytes(path), "@ECHO OFF\r\n");  // nothing of the longer old file
  // Empty content still leaves a file of zero length; it does not remove it.
  ASSERT_TRUE(WriteWholeFile(path, ""));
  EXPECT_TRUE(PathExists(path));
  EXPECT_EQ(ReadFileBytes(path), "");
  // The last argument asks for the UTF-8 mark. Every line gets its CR LF, the empty and the last
  // one included, so the file has 3 + 3 + 2 + 3 = 11 bytes.
  ASSERT_TRUE(WriteLinesFile(path, {"a", "", "b"}, true));
  EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBF" "a\r\n\r\nb\r\n");
  EXPECT_EQ(CrLfLines({}), "");
}

TEST(WriteWholeFile, AFileThatCannotBeMadeIsAFailureAndTheOldOneStays) {
  const std::wstring folder = FreshFolder(L"core_write_unmade");
  EXPECT_FALSE(WriteWholeFile(folder + L"no such folder\\s.cmd", "x"));
  // The system's error code has to survive the writer's own cleanup, so that a caller can still
  // tell the reason.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // Held open by a reader that shares nothing: not replaced, not removed.
  const std::wstring path = folder + L"held.cmd";
  WriteFileBytes(path, "old");
  {
    // The inner scope ends this handle before the contents are checked; sharing nothing, it would
    // shut out that read as well.
    const ScopedHandle held = OwnedFileHandle(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(WriteWholeFile(path, "new"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  EXPECT_EQ(ReadFileBytes(path), "old");
}

TEST(WrittenFile, AHalfWrittenFileIsRemovedAndTheFirstErrorTold) {
  const std::wstring path = FreshFolder(L"core_write_half") + L"s.cmd";
  WrittenFile file = CreateWrittenFile(path);
  ASSERT_TRUE(file.handle);
  // This write succeeds, so there is a partial file on disk for the failure below to remove.
  WriteToFile(file, "@ECHO OFF\r\n");
  // The handle swapped for one that may only read: the rest cannot be
  // written, as on a full disk.
  file.handle.reset();
  file.handle = OwnedFileHandle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(file.handle);
  WriteToFile(file, "DEL *.*\r\n");
  // Nothing to write, but it comes after the failure: it must neither clear the failed state nor
  // replace the error kept from the write before.
  WriteToFile(file, "");
  EXPECT_FALSE(FinishWrittenFile(file));
  // Finishing closes and deletes the file after the failed write, yet the last error is still that
  // write's, caused by the handle's missing write access.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(file.handle);
  EXPECT_FALSE(PathExists(path));

  // Assigning a new result also replaces the failed state; the same variable can then serve the
  // two runs below.
  file = CreateWrittenFile(path);
  WriteToFile(file, "abandoned");
  // Removes the file although every write to it succeeded.
  AbandonWrittenFile(file);
  EXPECT_FALSE(file.handle);
  EXPECT_FALSE(PathExists(path));

  file = CreateWrittenFile(path);
  WriteToFile(file, "kept");
  EXPECT_TRUE(FinishWrittenFile(file));
  EXPECT_EQ(ReadFileBytes(path), "kept");
}

TEST(Writers, WriteExactlyTheBytesGiven) {
  const std::wstring path = FreshFolder(L"core_writers") + L"out.txt";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WriteUtf8Bom(file), 3u);
  // Two characters take two bytes each, so five characters make 7 bytes. The literal is split
  // before the "e" because the hex escape would otherwise take it in as another digit.
  EXPECT_EQ(WriteText(file, "Gr\xC3\xBC\xC3\x9F" "e"), 7u);
  EXPECT_EQ(WriteLine(file, " Welt"), 2u);  // the count of the last write: CR LF
  WriteLine(file, "");
  // Opened without sharing, so it has to be closed before ReadFileBytes can open the file.
  CloseHandle(file);
  EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e Welt\r\n\r\n");
}

TEST(Today, IsoDateAndOneSharedAnsiBuffer) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t expected[16];
  swprintf(expected, 16, L"%04u-%02u-%02u", now.wYear, now.wMonth, now.wDay);
  EXPECT_EQ(TodayText(), expected);
  const char* first = TodayTextAnsi();
  const char* second = TodayTextAnsi();
  // Compares the pointers, not the text: both calls return the same buffer, so a caller who wants
  // to keep the text must copy it.
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::string(second), Utf8(expected));
}

TEST(EnsureTrailingBackslash, AddsOnlyWhenMissing) {
  std::wstring a = L"C:\\Media", b = L"C:\\Media\\";
  EnsureTrailingBackslash(a);
  // Already ends in a backslash and must not get a second one.
  EnsureTrailingBackslash(b);
  EXPECT_EQ(a, L"C:\\Media\\");
  EXPECT_EQ(b, L"C:\\Media\\");
}

}  // namespace
