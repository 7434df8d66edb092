// The program's version, written here and nowhere else: the version block
// (tavix.rc), the manifest (CMake fills it in), setup's question and
// uninstall entry, and tools/release.sh's package name take it from here.
#pragma once

#define TAVIX_VERSION_MAJOR 1
#define TAVIX_VERSION_MINOR 9
#define TAVIX_VERSION_PATCH 0
#define TAVIX_VERSION_BUILD 0

#define TAVIX_VERSION_QUOTE(part) #part
#define TAVIX_VERSION_PART(part) TAVIX_VERSION_QUOTE(part)
// The four parts as text, dot between them.
#define TAVIX_VERSION_TEXT                                                   \
  TAVIX_VERSION_PART(TAVIX_VERSION_MAJOR) "." TAVIX_VERSION_PART(TAVIX_VERSION_MINOR) "." \
  TAVIX_VERSION_PART(TAVIX_VERSION_PATCH) "." TAVIX_VERSION_PART(TAVIX_VERSION_BUILD)
// The uninstall entry's Version: major and minor in the high bytes, the
// third part in the low word, as Windows reads it.
#define TAVIX_VERSION_NUMBER \
  ((TAVIX_VERSION_MAJOR << 24) | (TAVIX_VERSION_MINOR << 16) | TAVIX_VERSION_PATCH)
