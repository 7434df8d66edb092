/*
 * Defines the process-wide settings, each with the value it holds until start-up or the user's
 * choice replaces it.
 */
#include "core/state.h"

UiLanguage uiLanguage = UiLanguage::English;
const GermanSwitch uiGerman{};
// Zero until ComputeDialogUnit runs; FillMainTemplate called earlier would compute a width and
// height of zero.
int dialogUnit = 0;
std::wstring programFilesDir = L"C:\\Program Files\\";
std::wstring programFilesX86Dir = L"c:\\Program Files (x86)\\";
std::wstring sourceFolder;
std::wstring targetFolder;
std::wstring tempFolder;
std::wstring programFolder;
bool htmlRefreshMode = false;
bool captureMode = false;
bool testRun = false;
bool cropLogoMode = false;
bool normalizeMode = false;
bool shutdownWhenDone = false;
bool highQuality = false;
bool extractSubtitles = false;
bool fastStart = true;
bool hevc = false;
bool audio64k = false;
HFONT monoFont = nullptr;
