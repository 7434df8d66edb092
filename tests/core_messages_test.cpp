// The message boxes and the system's error texts, shown for real and answered
// from a second thread of the test.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "core/messages.h"
#include "core/state.h"
#include "support/window_driver.h"

namespace {

TEST(SystemErrorText, TrimsDotsAndLineEnds) {
  const std::wstring text = SystemErrorText(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), L'.');
  EXPECT_GE(text.back(), L'!');
  EXPECT_EQ(text.find(L'\n'), std::wstring::npos);
  EXPECT_LE(text.size(), 512u);
  EXPECT_EQ(SystemErrorText(0x7FFFFFF0), L"");  // no such message
}

// Answers the first message box of this process with a button, and reports
// what it showed.
struct BoxAnswerer {
  std::wstring caption, text;
  bool hadIcon = false;
  std::thread worker;
  void Start(int button) {
    worker = std::thread([this, button] {
      HWND box = WaitForMessageBox(GetCurrentProcessId(), 10000);
      if (!box) return;
      caption = TextOf(box);
      text = MessageBoxText(box);
      // The box's icon is a static with SS_ICON that holds an icon (its id
      // differs between Windows and Wine).
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            SendMessageW(child, STM_GETICON, 0, 0))
          hadIcon = true;
      AnswerMessageBox(box, button);
    });
  }
  void Join() { worker.join(); }
};

TEST(ShowMessage, ShowsTextCaptionAndProgramIcon) {
  BoxAnswerer answer;
  answer.Start(IDOK);
  const int pressed = ShowMessage(nullptr, L"Hello\rWorld", L"tavix - FFmpeg GUI", L"i",
                                  MB_USERICON | MB_OK);
  answer.Join();
  EXPECT_EQ(pressed, IDOK);
  EXPECT_EQ(answer.caption, L"tavix - FFmpeg GUI");
  EXPECT_EQ(answer.text, L"Hello\rWorld");
  EXPECT_TRUE(answer.hadIcon);
}

TEST(TimedMessageBox, ReturnsTheAnswerOrTimesOut) {
  BoxAnswerer answer;
  answer.Start(IDCANCEL);
  EXPECT_EQ(TimedMessageBox(nullptr, L"Shut down?", L"tavix - FFmpeg GUI",
                            MB_OKCANCEL | MB_ICONQUESTION, 15000),
            IDCANCEL);
  answer.Join();
  EXPECT_EQ(answer.text, L"Shut down?");

  // Wine has MessageBoxTimeoutW but ignores its time-out; there the box stays
  // until the late answer below, on Windows it is gone after 300 ms.
  std::atomic<bool> done{false};
  std::thread late([&done] {
    for (int i = 0; i < 100 && !done; ++i) Sleep(50);
    if (HWND box = FindMessageBox(GetCurrentProcessId())) AnswerMessageBox(box, IDCANCEL);
  });
  const int result = TimedMessageBox(nullptr, L"Nobody answers", L"tavix", MB_OKCANCEL, 300);
  done = true;
  late.join();
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
    EXPECT_EQ(result, IDCANCEL);
  else
    EXPECT_EQ(result, kTimedOut);
}

}  // namespace
