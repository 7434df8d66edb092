/*
 * Hashes a whole file with Windows' own cryptography library (CNG): the bytes are read into
 * memory, hashed in one call and written out as 64 hex digits.
 */
#include "support/sha256.h"

#include <windows.h>
#include <bcrypt.h>

#include "core/scoped_handle.h"
#include "support/paths.h"

namespace {
struct AlgorithmCloser {
  void operator()(BCRYPT_ALG_HANDLE algorithm) const { BCryptCloseAlgorithmProvider(algorithm, 0); }
};
using ScopedAlgorithm = ScopedResource<BCRYPT_ALG_HANDLE, AlgorithmCloser>;
}  // namespace

std::string Sha256HexOfFile(const std::wstring& path) {
  // A path that does not exist ends here, so it gives empty text and never the digest of zero
  // bytes.
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  const std::string bytes = ReadFileBytes(path);
  ScopedAlgorithm algorithm;
  if (BCryptOpenAlgorithmProvider(algorithm.put(), BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0)
    return {};
  unsigned char digest[32] = {};
  const NTSTATUS status = BCryptHash(algorithm.get(), nullptr, 0,
                                     reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                                     static_cast<ULONG>(bytes.size()), digest, sizeof digest);
  algorithm.reset();
  if (status != 0) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  // High half first, two digits a byte: 0xAF adds "a" (10), then "f" (15).
  for (unsigned char b : digest) {
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return hex;
}
