// The length a written file gives for itself in its container's header,
// read without starting FFmpeg: the movie header of MP4, MOV and M4A files,
// the segment's Duration of Matroska and WebM files.
#pragma once
#include <string>

// Seconds; -1 for other containers, a file that cannot be read, and one
// whose header gives no length (a fragmented MP4, a live Matroska stream).
double ContainerSeconds(const std::wstring& path);
