#include "jobs/size_table.h"

namespace {

bool IsFrameIndex(int index) { return index >= 0 && index < kSizeOriginal; }

// Scales to fit W x H by the display aspect ratio and pads the rest black.
std::wstring LetterboxFilter(int width, int height) {
  const std::wstring w = std::to_wstring(width), h = std::to_wstring(height);
  return L"-vf \"scale=(iw*sar)*min(" + w + L"/(iw*sar)\\," + h + L"/ih):ih*min(" + w +
         L"/(iw*sar)\\," + h + L"/ih), pad=" + w + L":" + h + L":(" + w + L"-iw*min(" + w +
         L"/iw\\," + h + L"/ih))/2:(" + h + L"-ih*min(" + w + L"/iw\\," + h + L"/ih))/2\" ";
}

}  // namespace

std::wstring SizeArgument(int sizeIndex) {
  // No selection scales nothing, like "Original".
  if (sizeIndex < 0 || sizeIndex > kSizeOriginal) return kOutputSizes[kSizeOriginal].argument;
  return kOutputSizes[sizeIndex].argument;
}

std::wstring LetterboxFilterOf(int sizeIndex) {
  if (!IsFrameIndex(sizeIndex)) return {};
  return LetterboxFilter(kOutputSizes[sizeIndex].width, kOutputSizes[sizeIndex].height);
}

// Keeps the centre 4:3 part of the 16:9 frame; station logos sit outside it.
std::wstring LogoCropFilterOf(int sizeIndex) {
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
