// Ids of the main window's controls and commands; every part names them so.
#pragma once
// winuser.h names two cursors IDC_ICON and IDC_SIZE; the control ids win.
#include <windows.h>
#undef IDC_ICON
#undef IDC_SIZE

enum : int {
  IDC_ICON = 100,
  IDC_FILES = 101,
  IDC_FILES_INFO = 102,
  IDC_SOURCE = 103,
  IDC_FIRST_FILE = 104,
  IDC_ALL_FILES = 105,
  IDC_TARGET = 106,
  IDC_TARGET_PATH = 107,
  IDC_OPEN_TARGET = 108,
  IDC_EXTRA = 109,
  IDC_EXTRA_ON = 110,
  IDC_STATUS = 111,
  IDC_HTML = 112,
  IDC_MP4 = 116,
  IDC_MKV = 117,
  IDC_SIZE = 118,
  IDC_MP3 = 119,
  IDC_M4A = 120,
  IDC_AUDIO_COPY = 121,
  IDC_VIDEO_COPY = 122,
  IDC_AUTO_16_9 = 123,
  IDC_PRESET = 124,
  IDC_CROP_LOGO = 129,
  IDC_MODE_NOTE = 130,
  IDC_MONITOR = 200,
  IDC_DEVICE = 201,
  IDC_TEST = 4,
  IDC_PLAY = 6,

  IDM_HQ = 125,
  IDM_HEVC = 126,
  IDM_SUBTITLES = 127,
  IDM_FASTSTART = 128,
  IDM_AUDIO64K = 131,
  IDM_NORMALIZE = 132,
  IDM_CHAPTERS = 133,
  IDM_FORMAT = 134,
  IDM_EXTRACT_ALL = 135,
  IDM_HEVC_MKV = 136,
  IDM_AUDIO_LANG = 137,
  IDM_WEBM_OPUS = 138,
  IDM_YOUTUBE = 203,
  IDM_SHUTDOWN = 301,
};
