// The batch and its exported script run side by side: the fixture of the
// script tests that run the script with cmd.exe.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "extras_fixture.h"
#include "mainwindow/batch.h"
#include "jobs/batch_script.h"
#include "jobs/command_builder.h"
#include "jobs/console_runner.h"
#include "mainwindow/control_ids.h"
#include "support/media_check.h"
#include "support/paths.h"
#include "support/processes.h"

class BatchScriptTest : public ExtrasTest {
 protected:
  // Writes the script for the selection in `names` into `target` as the
  // menu command does (without Explorer); asserts it exists.
  std::wstring ExportScript(const std::wstring& source, const std::wstring& target,
                            const std::vector<std::wstring>& names) {
    UseFiles(source, target, names);
    SetOptions();
    WindowAnswerer answerer(IDOK);
    const std::wstring path = WriteBatchScript(dialog);
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(path, target + kBatchScriptName);
    return path;
  }
  ProgramResult RunScript(const std::wstring& path, const std::wstring& from = BinFolder()) {
    SetCurrentDirectoryW(from.c_str());
    return RunProgram(L"cmd.exe /c \"" + path + L"\"", 300000);
  }
  // The options both runs start from (the builder changes some of them).
  std::function<void()> SetOptions = [] {};

  // The batch into one folder, the script into another: the same files
  // with the same streams.
  void CompareWithTheBatch(const std::wstring& round, const std::vector<std::wstring>& names,
                           const std::vector<std::wstring>& expected) {
    const std::wstring source = Folder(round + L"_src");
    for (const std::wstring& name : names) CopyMedia(L"with_srt.mkv", source, name);
    if (HasFatalFailure()) return;
    const std::wstring batchOut = Folder(round + L"_batch");
    const std::wstring scriptOut = Folder(round + L"_script");

    UseFiles(source, batchOut, names);
    SetOptions();
    const std::vector<SeenWindow> boxes = Press(IDOK);
    ASSERT_TRUE(boxes.empty()) << Utf8(boxes[0].text) << "\n" << Utf8(LastStartedCommand());
    ASSERT_EQ(FilesIn(batchOut), expected);

    const std::wstring script = ExportScript(source, scriptOut, names);
    ASSERT_EQ(FilesIn(scriptOut), std::vector<std::wstring>{kBatchScriptName}) << "nothing runs";
    const ProgramResult run = RunScript(script);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("tavix: " + std::to_string(names.size()) + " file(s) done."),
              std::string::npos)
        << run.output;
    std::vector<std::wstring> written = FilesIn(scriptOut);
    written.erase(std::find(written.begin(), written.end(), kBatchScriptName));
    ASSERT_EQ(written, expected) << run.output;
    for (const std::wstring& file : expected) {
      SCOPED_TRACE(Utf8(file));
      const Probe fromBatch = ProbeFile(batchOut + file);
      const Probe fromScript = ProbeFile(scriptOut + file);
      ASSERT_TRUE(fromBatch.ok && fromScript.ok) << fromScript.raw;
      EXPECT_EQ(fromScript.container, fromBatch.container);
      ASSERT_EQ(fromScript.streams.size(), fromBatch.streams.size());
      for (size_t s = 0; s < fromBatch.streams.size(); ++s) {
        EXPECT_EQ(fromScript.streams[s].kind, fromBatch.streams[s].kind);
        EXPECT_EQ(fromScript.streams[s].codec, fromBatch.streams[s].codec);
        EXPECT_EQ(fromScript.streams[s].size, fromBatch.streams[s].size);
      }
    }
  }

  // What a copy with the subtitle follow-ups leaves for these sources
  // (with_srt.mkv has one subtitle stream), sorted.
  static std::vector<std::wstring> CopiesWithSubtitles(const std::vector<std::wstring>& names) {
    std::vector<std::wstring> files;
    for (const std::wstring& name : names) {
      files.push_back(OutputPrefix() + name);
      files.push_back(ChangeExtension(name, L"srt"));
      files.push_back(ChangeExtension(name, L"vtt"));
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  void CopyWithSubtitles() {
    SetOptions = [this] {
      Kind(IDC_VIDEO_COPY);
      AudioCopy(true);
      extractSubtitles = true;
    };
  }
};

