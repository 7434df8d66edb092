// The display scale a test runs at, for layouts checked against the 96-DPI
// one.
#pragma once

// The screen's DPI as this run's prefix gives it (LogPixels), a length of
// the 96-DPI layout at that DPI, and the pixel a scaled edge may round
// either way (none at 96 DPI, where nothing is scaled).
int ScreenDpi();
int Px(int value);
int Slack();
