// The compound document that holds the workbook stream of an Excel 97-2003 file: a small file system of
// 512-byte sectors in one file (version 3 of the format), with a single stream in its root storage.
//
// Layout written here:
//   sector -1 (the first 512 bytes)  header
//   sectors 0 .. S-1                 the stream, in order
//   sectors S .. S+F-1               the FAT: one 32-bit entry per sector, the next sector of a chain
//   sectors S+F .. S+F+D-1           DIFAT sectors: the FAT sectors' numbers beyond the 109 the header holds
//   sector S+F+D                     the directory: the root storage and the stream (128 bytes each)
// Header fields (little-endian):
//   0  signature D0 CF 11 E0 A1 B1 1A E1   24 minor version 0x3E   26 major version 3   28 byte order FFFE
//   30 sector shift 9 (512)   32 mini sector shift 6   44 number of FAT sectors   48 first directory sector
//   56 mini stream cutoff 4096   60 first mini FAT sector (none)   68 first DIFAT sector   72 DIFAT sectors
//   76 the first 109 FAT sector numbers
// A stream shorter than the cutoff would have to go into the mini stream; it is padded with zero bytes to
// 4096 instead, which a workbook reader ignores (it stops at the workbook's end record).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sheet {

// Largest stream compoundFile() takes.
inline constexpr std::uint64_t kMaxCompoundStream = 0xFFFFFFFFull - 0xFFFFFull;

// The bytes of a compound document holding one stream `name` (ASCII, at most 31 characters) with the given
// content (at most kMaxCompoundStream bytes).
std::string compoundFile(std::string_view name, std::string_view stream);

}  // namespace sheet
