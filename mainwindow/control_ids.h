// Ids of the main window's controls and commands; every part names them so.
#pragma once
// winuser.h names two cursors IDC_ICON and IDC_SIZE; the control ids win.
#include <windows.h>
#undef IDC_ICON
#undef IDC_SIZE

#include "jobs/job_kind.h"

// The job-kind buttons; their ids are in the kinds' table (jobs/job_kind.h).
constexpr int IDC_VIDEO_COPY = ControlOf(JobKind::kVideoCopy);
constexpr int IDC_MKV = ControlOf(JobKind::kMkv);
constexpr int IDC_MP4 = ControlOf(JobKind::kMp4);
constexpr int IDC_MP3 = ControlOf(JobKind::kMp3);
constexpr int IDC_M4A = ControlOf(JobKind::kM4a);

constexpr int IDC_ICON = 100;
constexpr int IDC_FILES = 101;
constexpr int IDC_FILES_INFO = 102;
constexpr int IDC_SOURCE = 103;
constexpr int IDC_FIRST_FILE = 104;
constexpr int IDC_ALL_FILES = 105;
constexpr int IDC_TARGET = 106;
constexpr int IDC_TARGET_PATH = 107;
constexpr int IDC_OPEN_TARGET = 108;
constexpr int IDC_EXTRA = 109;
constexpr int IDC_EXTRA_ON = 110;
constexpr int IDC_STATUS = 111;
constexpr int IDC_HTML = 112;
constexpr int IDC_SIZE = 118;
constexpr int IDC_AUDIO_COPY = 121;
constexpr int IDC_AUTO_16_9 = 123;
constexpr int IDC_PRESET = 124;
constexpr int IDC_CROP_LOGO = 129;
constexpr int IDC_MODE_NOTE = 130;
constexpr int IDC_MONITOR = 200;
constexpr int IDC_DEVICE = 201;
constexpr int IDC_TEST = 4;
constexpr int IDC_PLAY = 6;

constexpr int IDM_HQ = 125;
constexpr int IDM_HEVC = 126;
constexpr int IDM_SUBTITLES = 127;
constexpr int IDM_FASTSTART = 128;
constexpr int IDM_AUDIO64K = 131;
constexpr int IDM_NORMALIZE = 132;
constexpr int IDM_CHAPTERS = 133;
constexpr int IDM_FORMAT = 134;
constexpr int IDM_EXTRACT_ALL = 135;
constexpr int IDM_HEVC_MKV = 136;
constexpr int IDM_AUDIO_LANG = 137;
constexpr int IDM_WEBM_OPUS = 138;
constexpr int IDM_YOUTUBE = 203;
constexpr int IDM_SAVE_SCRIPT = 204;
constexpr int IDM_SHUTDOWN = 301;
constexpr int IDM_FILES_AT_ONCE = 302;
