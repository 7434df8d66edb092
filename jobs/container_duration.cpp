/*
 * Reads a media file's play time from its container headers, without starting another program.
 * ContainerSeconds tries the Matroska reader first and the MP4 reader only if that fails; both
 * begin at offset 0, and ReadAt seeks before reading, so neither depends on where the other left
 * the file. Both walk records that state their own length, step over those they don't need, and
 * turn a tick count into seconds with the file's time scale. A result of -1 means no duration was
 * found.
 */
#include "jobs/container_duration.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "core/scoped_handle.h"

namespace {

// Reads `count` bytes at `offset`; false unless all of them came.
bool ReadAt(HANDLE file, uint64_t offset, void* into, DWORD count) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  DWORD read = 0;
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, into, count, &read, nullptr) &&
         read == count;
}

// Most significant byte first: 00 00 03 E8 gives 1000. The result holds at most 8 bytes.
uint64_t BigEndian(const unsigned char* bytes, int count) {
  uint64_t value = 0;
  for (int k = 0; k < count; ++k) value = value << 8 | bytes[k];
  return value;
}

// ---------------------------------------------------------------- MP4

struct Box {
  // Offsets from the start of the file: body is the first byte after the header, end the one after
  // the box.
  uint64_t start = 0, end = 0, body = 0;
  char type[5] = {};
};

// The box at `at` inside [.., limit).
bool ReadBox(HANDLE file, uint64_t at, uint64_t limit, Box& box) {
  unsigned char head[16];
  if (at + 8 > limit || !ReadAt(file, at, head, 8)) return false;
  uint64_t size = BigEndian(head, 4);
  box.body = at + 8;
  // A 32-bit size of 1 says that the real size follows the type as 64 bits, which makes the header
  // 16 bytes long.
  if (size == 1) {
    if (at + 16 > limit || !ReadAt(file, at + 8, head + 8, 8)) return false;
    size = BigEndian(head + 8, 8);
    box.body = at + 16;
  } else if (size == 0) {
    size = limit - at;  // up to the end
  }
  // The size counts the header too, so less than 8 (or 16) cannot be right.
  if (size < box.body - at || at + size > limit) return false;
  box.start = at;
  box.end = at + size;
  std::memcpy(box.type, head + 4, 4);
  return true;
}

// Looks at boxes side by side, never inside them; a nested one needs a second call over its
// parent's body. Only headers are read, so a large "mdat" ahead of "moov" costs little.
bool FindBox(HANDLE file, uint64_t from, uint64_t limit, const char* type, Box& found) {
  for (uint64_t at = from; at < limit; at = found.end)
    if (!ReadBox(file, at, limit, found)) return false;
    else if (std::memcmp(found.type, type, 4) == 0) return true;
  return false;
}

double Mp4Seconds(HANDLE file, uint64_t fileSize) {
  Box first, movie, header;
  if (!ReadBox(file, 0, fileSize, first)) return -1;
  // Any file's first bytes could pass for a size and a type, so the type must be one that can open
  // an MP4.
  static const char* const openers[] = {"ftyp", "moov", "mdat", "free", "wide", "skip"};
  bool known = false;
  for (const char* opener : openers) known = known || std::memcmp(first.type, opener, 4) == 0;
  if (!known || !FindBox(file, 0, fileSize, "moov", movie) ||
      !FindBox(file, movie.body, movie.end, "mvhd", header))
    return -1;
  // version, flags; then the times, the time scale and the duration: 32 bits
  // each in version 0, the times and the duration 64 bits in version 1.
  unsigned char body[32];
  if (!ReadAt(file, header.body, body, 1)) return -1;
  const bool wide = body[0] == 1;
  // Version 0 takes 4 + 4 + 4 + 4 + 4 = 20 bytes, version 1 takes 4 + 8 + 8 + 4 + 8 = 32, which
  // puts the scale at 12 or 20. A scale of 1000 and a duration of 90500 give 90.5 seconds.
  const DWORD length = wide ? 32 : 20;
  if (header.body + length > header.end || !ReadAt(file, header.body, body, length)) return -1;
  const uint64_t scale = BigEndian(body + (wide ? 20 : 12), 4);
  const uint64_t duration = wide ? BigEndian(body + 24, 8) : BigEndian(body + 16, 4);
  // All ones in the duration field mean that it is not known.
  const uint64_t unknown = wide ? ~0ull : 0xFFFFFFFFull;
  if (scale == 0 || duration == 0 || duration == unknown) return -1;
  return static_cast<double>(duration) / static_cast<double>(scale);
}

// ---------------------------------------------------------------- Matroska

// An EBML number at `at`: an element id (its length marker kept) or a size
// (marker dropped; all ones: unknown). `at` moves past it.
bool ReadEbml(HANDLE file, uint64_t& at, bool id, uint64_t& value, bool& unknown) {
  unsigned char bytes[8];
  if (!ReadAt(file, at, bytes, 1) || bytes[0] == 0) return false;
  // The zero bits ahead of the first set bit give the length: 0x1A is 00011010, three zeros, so 4
  // bytes. A first byte of 0 was refused above, so the loop stops by 8.
  int length = 1;
  while (!(bytes[0] & (0x80 >> (length - 1)))) ++length;
  if (length > (id ? 4 : 8) || (length > 1 && !ReadAt(file, at + 1, bytes + 1, length - 1))) return false;
  at += length;
  value = BigEndian(bytes, length);
  if (id) return true;
  // The bytes 40 20 have length 2 and marker 0x4000, leaving 32. A lone FF leaves 0x7F, all ones,
  // so unknown.
  const uint64_t marker = 1ull << (7 * length);
  value &= marker - 1;
  unknown = value == marker - 1;
  return true;
}

constexpr uint64_t kEbmlHeader = 0x1A45DFA3, kSegment = 0x18538067, kInfo = 0x1549A966,
                   kCluster = 0x1F43B675, kTimecodeScale = 0x2AD7B1, kDuration = 0x4489;

double MatroskaSeconds(HANDLE file, uint64_t fileSize) {
  uint64_t at = 0, id = 0, size = 0;
  bool unknown = false;
  if (!ReadEbml(file, at, true, id, unknown) || id != kEbmlHeader || !ReadEbml(file, at, false, size, unknown) ||
      unknown)
    return -1;
  at += size;
  if (!ReadEbml(file, at, true, id, unknown) || id != kSegment || !ReadEbml(file, at, false, size, unknown))
    return -1;
  // A segment of unknown size, or one cut short, is searched up to the end of the file.
  const uint64_t segmentEnd = unknown || at + size > fileSize ? fileSize : at + size;
  // The segment's Info comes before its clusters.
  while (at < segmentEnd) {
    // An element of unknown size cannot be stepped over, and at the first cluster the search gives
    // up instead of walking through the media data.
    if (!ReadEbml(file, at, true, id, unknown) || !ReadEbml(file, at, false, size, unknown) || unknown ||
        id == kCluster)
      return -1;
    if (id != kInfo) {
      at += size;
      continue;
    }
    const uint64_t infoEnd = at + size;
    uint64_t scale = 1000000;  // nanoseconds per tick, when not given
    double ticks = -1;
    while (at < infoEnd) {
      if (!ReadEbml(file, at, true, id, unknown) || !ReadEbml(file, at, false, size, unknown) || unknown)
        return -1;
      unsigned char bytes[8];
      const bool wanted = id == kTimecodeScale || id == kDuration;
      if (wanted && (size > 8 || !ReadAt(file, at, bytes, static_cast<DWORD>(size)))) return -1;
      if (id == kTimecodeScale) scale = BigEndian(bytes, static_cast<int>(size));
      // The duration is a big-endian float of 4 or 8 bytes. BigEndian puts the bytes in order and
      // memcpy takes the bits over without converting their value. With another size ticks stays
      // -1.
      if (id == kDuration && size == 4) {
        const uint32_t bits = static_cast<uint32_t>(BigEndian(bytes, 4));
        float number;
        std::memcpy(&number, &bits, 4);
        ticks = number;
      } else if (id == kDuration && size == 8) {
        const uint64_t bits = BigEndian(bytes, 8);
        double number;
        std::memcpy(&number, &bits, 8);
        ticks = number;
      }
      at += size;
    }
    // Worked out only at the end of Info, as scale and duration may come in either order. 90500
    // ticks of 1000000 ns give 90.5 seconds; a NaN fails the first test and gives -1.
    return ticks > 0 && scale > 0 ? ticks * static_cast<double>(scale) / 1e9 : -1;
  }
  return -1;
}

}  // namespace

double ContainerSeconds(const std::wstring& path) {
  // Full sharing lets the file be opened while another program has it open for writing, if that
  // program shares it for reading.
  const ScopedHandle file = OwnedFileHandle(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return -1;
  LARGE_INTEGER size;
  double seconds = -1;
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) {
    seconds = MatroskaSeconds(file.get(), static_cast<uint64_t>(size.QuadPart));
    if (seconds < 0) seconds = Mp4Seconds(file.get(), static_cast<uint64_t>(size.QuadPart));
  }
  return seconds;
}
