/*
 * Keeps a dialog's layout as 96-DPI numbers in window properties and works out pixel sizes from
 * them for whatever DPI applies. StartScaledLayout stores the DPI that CreateScaledChild reads
 * through WindowDpi, and the client size without which HandleDpiMessage ignores its messages. On
 * WM_DPICHANGED the new DPI is stored, the dialog resized and each remembered child placed again
 * from its 96-DPI rectangle and font, so rounding does not add up over several changes.
 */
#include "core/display_scale.h"

#include <cstdint>
#include <vector>

#include "core/scoped_handle.h"

namespace {

const wchar_t kDpiProp[] = L"tavix.dpi";
const wchar_t kWidthProp[] = L"tavix.width96";
const wchar_t kHeightProp[] = L"tavix.height96";
const wchar_t kRectProp[] = L"tavix.rect96";
const wchar_t kFontProp[] = L"tavix.font96";
const wchar_t kIconProp[] = L"tavix.icon";

// Windows 10 has these; looked up so that an older user32 still loads us.
template <typename Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The 96-DPI rectangle of a child, 16 bits per value in one property.
HANDLE PackRect(int x, int y, int width, int height) {
  // Each value goes through uint16_t first, so the sign bits of a negative one cannot spill into
  // its neighbours: x = -5 is stored as 0xFFFB.
  const uint64_t packed = uint64_t{static_cast<uint16_t>(x)} |
                          uint64_t{static_cast<uint16_t>(y)} << 16 |
                          uint64_t{static_cast<uint16_t>(width)} << 32 |
                          uint64_t{static_cast<uint16_t>(height)} << 48;
  return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(packed));
}

RECT UnpackRect(HANDLE value) {
  const uint64_t packed = reinterpret_cast<uintptr_t>(value);
  // The int16_t cast brings the sign back, 0xFFFB to -5; only values from -32768 to 32767 survive
  // the round trip.
  const int x = static_cast<int16_t>(packed & 0xFFFF);
  const int y = static_cast<int16_t>((packed >> 16) & 0xFFFF);
  const int width = static_cast<int16_t>((packed >> 32) & 0xFFFF);
  const int height = static_cast<int16_t>((packed >> 48) & 0xFFFF);
  return {x, y, x + width, y + height};
}

// Edges are scaled, so controls that touch at 96 DPI touch at any DPI.
RECT ScaledRect(const RECT& rect, int dpi) {
  // At 120 DPI a control from 1 to 6 runs from 1 to 8 (7.5 rounds up), where a neighbour starting
  // at 6 also begins. Scaling its width 5 by itself would give 6 and end it at 7, leaving a gap.
  return {ScaleToDpi(rect.left, dpi), ScaleToDpi(rect.top, dpi), ScaleToDpi(rect.right, dpi),
          ScaleToDpi(rect.bottom, dpi)};
}

SIZE FrameSizeFor(HWND window, int clientWidth, int clientHeight, int dpi) {
  RECT rect = {0, 0, clientWidth, clientHeight};
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
  // FALSE stands for a window without a menu bar. The fallback takes no DPI, so it adds borders
  // and caption at their system size.
  if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  // The adjusted left and top are usually negative, so the outer size is the difference and not
  // right and bottom alone.
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Gives the window its new client size: a DS_CENTER dialog centred in the
// work area of its monitor again, another around its old centre; inside the
// work area either way.
void FitClientArea(HWND window, int width, int height, int dpi) {
  RECT client = {};
  GetClientRect(window, &client);
  // A client area that already fits leaves the window where it is, DS_CENTER or not.
  if (client.right == width && client.bottom == height) return;
  const SIZE frame = FrameSizeFor(window, width, height, dpi);
  RECT now = {};
  GetWindowRect(window, &now);
  int left = (now.left + now.right) / 2 - frame.cx / 2;
  int top = (now.top + now.bottom) / 2 - frame.cy / 2;
  MONITORINFO monitor = {sizeof monitor};
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    if (GetWindowLongW(window, GWL_STYLE) & DS_CENTER) {
      left = (work.left + work.right - frame.cx) / 2;
      top = (work.top + work.bottom - frame.cy) / 2;
    }
    // Right and bottom are corrected before left and top, so a window larger than the work area
    // keeps its top left corner visible. With a work area from 0 to 1280 and a frame 1400 wide,
    // left becomes -120 here and then 0.
    if (left + frame.cx > work.right) left = work.right - frame.cx;
    if (top + frame.cy > work.bottom) top = work.bottom - frame.cy;
    if (left < work.left) left = work.left;
    if (top < work.top) top = work.top;
  }
  SetWindowPos(window, nullptr, left, top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// An icon static shows the program icon ("I") at the icon size of its DPI.
void ScaleIcon(HWND control, int dpi) {
  // With a system DPI of 96 and icons of 32 pixels, a dialog at 144 DPI asks for 32 x 144 / 96 =
  // 48.
  const int size = MulDiv(GetSystemMetrics(SM_CXICON), dpi, SystemDpi());
  HICON icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), L"I", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  if (!icon) return;
  // The control gets the new icon before the previous one passes to its scoped owner. The property
  // remembers only icons loaded here, so on the first call there is no previous one.
  SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  const ScopedIcon before(static_cast<HICON>(GetPropW(control, kIconProp)));
  SetPropW(control, kIconProp, icon);
}

bool IsIconStatic(HWND control) {
  wchar_t name[16] = {};
  GetClassNameW(control, name, 16);
  // SS_ICON is the value 3 within the type bits and not a flag; a plain & test would also match
  // SS_CENTER (1) and SS_RIGHT (2).
  return lstrcmpiW(name, L"Static") == 0 &&
         (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

void PlaceChildren(HWND dialog, int dpi) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    HANDLE packed = GetPropW(child, kRectProp);
    // A child without a stored rectangle keeps its place, size and font.
    if (!packed) continue;
    // The property holds the font as it was handed in, so FontAtDpi never scales a copy that is
    // scaled already. Redrawing waits for the InvalidateRect after the loop.
    if (HFONT font = static_cast<HFONT>(GetPropW(child, kFontProp)))
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontAtDpi(font, dpi)), FALSE);
    const RECT rect = ScaledRect(UnpackRect(packed), dpi);
    if (IsIconStatic(child)) {
      ScaleIcon(child, dpi);  // the static takes the icon's size
      SetWindowPos(child, nullptr, rect.left, rect.top, 0, 0,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    } else {
      SetWindowPos(child, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

// A dialog procedure's return value only says whether it handled the message; the message's own
// result has to be left in DWLP_MSGRESULT.
void SetResult(HWND dialog, LONG_PTR result) { SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result); }

}  // namespace

int SystemDpi() {
  // 0 means not measured yet; later calls return the first result.
  static int dpi = 0;
  if (!dpi) {
    const ScopedWindowDc screen(nullptr);
    dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    if (dpi <= 0) dpi = 96;
  }
  return dpi;
}

int WindowDpi(HWND window) {
  // The stored DPI comes first, so controls added later match the layout the dialog has now.
  if (HANDLE own = GetPropW(window, kDpiProp)) return static_cast<int>(reinterpret_cast<INT_PTR>(own));
  using GetDpi = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Function<GetDpi>("GetDpiForWindow");
  const int dpi = getDpiForWindow ? static_cast<int>(getDpiForWindow(window)) : 0;
  return dpi > 0 ? dpi : SystemDpi();
}

int ScaleToDpi(int value, int dpi) { return MulDiv(value, dpi, 96); }

LONG DialogBaseUnitsAt96() {
  const int dpi = SystemDpi();
  if (dpi == 96) return GetDialogBaseUnits();
  // The system font made at its 96-DPI height and measured as
  // GetDialogBaseUnits measures it. (Wine's own base units grow unevenly
  // with the DPI, 16, 25, 35, 64 high at 96, 120, 144, 192, so they cannot
  // be scaled back.) The width stays as the stock font gives it.
  LOGFONTW font = {};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof font, &font);
  font.lfHeight = MulDiv(font.lfHeight, 96, dpi);
  const ScopedGdiObject<HFONT> made(CreateFontIndirectW(&font));
  const ScopedWindowDc screen(nullptr);
  // The previous font is put back below, because a font must not be deleted while it is selected
  // in a device context.
  HGDIOBJ before = SelectObject(screen.get(), made.get());
  TEXTMETRICW metrics = {};
  GetTextMetricsW(screen.get(), &metrics);
  SIZE letters = {};
  GetTextExtentPoint32W(screen.get(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  SelectObject(screen.get(), before);
  // The 52 letters' average width, rounded to the nearest pixel: an extent of 390 gives 390 / 26 =
  // 15, and (15 + 1) / 2 = 8 for an average of 7.5.
  const int width = (letters.cx / 26 + 1) / 2;
  const int height = metrics.tmHeight;
  return width > 0 && height > 0 ? MAKELONG(width, height) : MAKELONG(8, 16);
}

SIZE TemplateClientAt96(int cx, int cy) {
  const LONG base = DialogBaseUnitsAt96();
  // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the base
  // height: with base units 8 x 16, a template of 100 x 50 is 200 x 100 pixels.
  return {MulDiv(cx, LOWORD(base), 4), MulDiv(cy, HIWORD(base), 8)};
}

// Callers must not delete the result: it is either their own font or a copy that the list below
// goes on handing out.
HFONT FontAtDpi(HFONT systemFont, int dpi) {
  if (!systemFont || dpi == SystemDpi()) return systemFont;
  struct Scaled {
    HFONT from;
    int dpi;
    HFONT font;
  };
  // Copies are found by handle value, so a font passed in has to stay alive; a reused handle would
  // find the copy of the earlier font.
  static std::vector<Scaled> made;
  for (const Scaled& font : made)
    if (font.from == systemFont && font.dpi == dpi) return font.font;
  LOGFONTW font = {};
  if (!GetObjectW(systemFont, sizeof font, &font)) return systemFont;
  // Through its 96-DPI size, as every other length is scaled.
  font.lfHeight = ScaleToDpi(MulDiv(font.lfHeight, 96, SystemDpi()), dpi);
  // With a system DPI of 120, a height of -15 becomes -12 at 96 and -18 at 144. A width of 0 stays
  // 0 and leaves the choice to the font mapper.
  font.lfWidth = ScaleToDpi(MulDiv(font.lfWidth, 96, SystemDpi()), dpi);
  HFONT scaled = CreateFontIndirectW(&font);
  if (!scaled) return systemFont;
  made.push_back({systemFont, dpi, scaled});
  return scaled;
}

int StartScaledLayout(HWND dialog, int width, int height) {
  const int dpi = WindowDpi(dialog);
  SetPropW(dialog, kDpiProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
  // HandleDpiMessage takes a missing width as "not laid out by scale", so the width must not be 0.
  SetPropW(dialog, kWidthProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(width)));
  SetPropW(dialog, kHeightProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(height)));
  // The layout scales itself; the dialog manager must not scale it again.
  using SetBehavior = BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
  static const auto setBehavior = User32Function<SetBehavior>("SetDialogDpiChangeBehavior");
  if (setBehavior) setBehavior(dialog, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
  FitClientArea(dialog, ScaleToDpi(width, dpi), ScaleToDpi(height, dpi), dpi);
  return dpi;
}

HWND CreateScaledChild(HWND dialog, DWORD exStyle, const wchar_t* className, const wchar_t* text,
                       DWORD style, int id, int x, int y, int width, int height, HFONT font) {
  const int dpi = WindowDpi(dialog);
  const RECT rect = ScaledRect({x, y, x + width, y + height}, dpi);
  HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | style, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (!control) return nullptr;
  // The unscaled numbers are stored; PlaceChildren scales them afresh for each new DPI.
  SetPropW(control, kRectProp, PackRect(x, y, width, height));
  if (font) {
    SetPropW(control, kFontProp, font);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontAtDpi(font, dpi)), FALSE);
  }
  return control;
}

bool HandleDpiMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DPICHANGED && message != WM_GETDPISCALEDSIZE) return false;
  if (!GetPropW(dialog, kWidthProp)) return false;  // not laid out by scale
  const int width = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(dialog, kWidthProp)));
  const int height = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(dialog, kHeightProp)));
  // Windows asks for this size before it sends WM_DPICHANGED, so the stored DPI stays as it is
  // here and only the DPI in wParam is used.
  if (message == WM_GETDPISCALEDSIZE) {
    const int dpi = static_cast<int>(wParam);
    *reinterpret_cast<SIZE*>(lParam) =
        FrameSizeFor(dialog, ScaleToDpi(width, dpi), ScaleToDpi(height, dpi), dpi);
    // TRUE makes Windows use the size just written; with FALSE it would scale the window linearly,
    // borders included.
    SetResult(dialog, TRUE);
    return true;
  }
  const int dpi = HIWORD(wParam);
  const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
  // Stored before the resize, since SetWindowPos sends messages at once and code they reach may
  // ask WindowDpi.
  SetPropW(dialog, kDpiProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
  SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceChildren(dialog, dpi);
  SetResult(dialog, 0);
  return true;
}
