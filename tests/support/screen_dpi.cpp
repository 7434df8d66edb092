/*
 * Reads the screen's DPI and scales 96-DPI pixel sizes: at 144, Px(10) gives 15.
 */
#include "support/screen_dpi.h"

#include <windows.h>

#include "core/scoped_handle.h"

int ScreenDpi() {
  const ScopedWindowDc screen(nullptr);
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

int Px(int value) { return MulDiv(value, ScreenDpi(), 96); }

int Slack() { return ScreenDpi() == 96 ? 0 : 1; }
