// Output sizes of IDC_SIZE and the filters that fit a picture into them.
#include <string>

#include "core/state.h"
#include "jobs/command_steps.h"
#include "mainwindow/control_ids.h"

namespace {

struct FrameSize {
  const wchar_t* argument;  // FFmpeg's size option, blanks around it
  int width, height;        // the 16:9 frame of the letterbox filter
};

// By IDC_SIZE index: CGA, EGA, HD480, HD576, HD720, HD1080, Original.
const FrameSize kSizes[] = {
    {L" -s cga ", 320, 180},     {L" -s 640:360 ", 640, 360},
    {L" -s hd480 ", 852, 480},   {L" -s 1024:576 -r 25 ", 1024, 576},
    {L" -s hd720 ", 1280, 720},  {L" -s hd1080 ", 1920, 1080},
    {L" ", 0, 0},
};

bool IsFrameIndex(int index) { return index >= 0 && index < kSizeOriginal; }

// Scales to fit W x H by the display aspect ratio and pads the rest black.
std::wstring LetterboxFilter(int width, int height) {
  const std::wstring w = std::to_wstring(width), h = std::to_wstring(height);
  return L"-vf \"scale=(iw*sar)*min(" + w + L"/(iw*sar)\\," + h + L"/ih):ih*min(" + w +
         L"/(iw*sar)\\," + h + L"/ih), pad=" + w + L":" + h + L":(" + w + L"-iw*min(" + w +
         L"/iw\\," + h + L"/ih))/2:(" + h + L"-ih*min(" + w + L"/iw\\," + h + L"/ih))/2\" ";
}

// Keeps the centre 4:3 part of the 16:9 frame; station logos sit outside it.
const wchar_t* LogoCropFilter(int sizeIndex) {
  switch (sizeIndex) {
    case 2:
      return L"-vf \"scale=852:480,crop=632:480:110:0,pad=width=852:height=480:x=110:y=0:"
             L"color=black\" ";
    case 3:
      return L"-vf \"scale=1024:576,crop=760:576:132:0,pad=width=1024:height=576:x=132:y=0:"
             L"color=black\" ";
    case 5:
      return L"-vf \"scale=1920:1080,crop=1440:1080:240:0,pad=width=1920:height=1080:x=240:"
             L"y=0:color=black\" ";
    default:
      return L"-vf \"scale=1280:720,crop=960:720:160:0,pad=width=1280:height=720:x=160:y=0:"
             L"color=black\" ";
  }
}

}  // namespace

std::wstring SizeArgument(int sizeIndex) {
  // No selection scales nothing, like "Original".
  if (sizeIndex < 0 || sizeIndex > kSizeOriginal) return kSizes[kSizeOriginal].argument;
  return kSizes[sizeIndex].argument;
}

void AppendLetterboxFilter(int savedSizeIndex) {
  if (ItemChecked(builderWindow, IDC_AUTO_16_9)) {
    if (IsFrameIndex(savedSizeIndex))
      commandLine += LetterboxFilter(kSizes[savedSizeIndex].width, kSizes[savedSizeIndex].height);
  } else if (cropLogoMode) {
    commandLine += LogoCropFilter(SelectionOf(builderWindow, IDC_SIZE));
  }
}
