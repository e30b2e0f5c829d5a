// Compound document writer (see compound_file.h for the layout).
#include "export/compound_file.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "export/bytes.h"

namespace sheet {

namespace {

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kEntriesPerSector = kSectorSize / 4;      // FAT entries in a FAT sector
constexpr std::uint32_t kDifatPerSector = kEntriesPerSector - 1;  // the last entry links the next DIFAT sector

std::uint32_t sectorsFor(std::uint64_t bytes, std::uint32_t per) {
  return static_cast<std::uint32_t>((bytes + per - 1) / per);
}

void directoryEntry(Bytes& out, std::string_view name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                    std::uint32_t size) {
  assert(name.size() <= 31);
  const std::size_t begin = out.size();
  for (char c : name) out.u16(static_cast<unsigned char>(c));
  out.zeros(64 - 2 * name.size());
  out.u16(name.empty() ? 0 : static_cast<std::uint16_t>(2 * (name.size() + 1)));  // length with the final 0
  out.u8(type);                                                                   // 0 unused, 2 stream, 5 root storage
  out.u8(type == 0 ? 0 : 1);                                                      // colour in the red-black tree: black
  out.u32(kNoStream);                                                             // left sibling
  out.u32(kNoStream);                                                             // right sibling
  out.u32(child);                                                                 // child
  out.zeros(16 + 4 + 8 + 8);  // class id, state bits, creation and modification times
  out.u32(start);             // first sector
  out.u32(size);              // stream size (low and high 32 bits)
  out.u32(0);
  assert(out.size() - begin == 128);
  (void)begin;
}

}  // namespace

std::string compoundFile(std::string_view name, std::string_view streamIn) {
  assert(streamIn.size() <= kMaxCompoundStream);
  const std::uint64_t streamSize = std::max<std::uint64_t>(streamIn.size(), kMiniStreamCutoff);
  const std::uint32_t streamSectors = sectorsFor(streamSize, kSectorSize);

  // The FAT covers every sector, its own and the DIFAT's included: grow both until they cover themselves.
  std::uint32_t fatSectors = 0, difatSectors = 0;
  for (;;) {
    const std::uint64_t total = std::uint64_t{streamSectors} + fatSectors + difatSectors + 1;
    const std::uint32_t fat = sectorsFor(total, kEntriesPerSector);
    const std::uint32_t difat = fat > kHeaderDifatEntries ? sectorsFor(fat - kHeaderDifatEntries, kDifatPerSector) : 0;
    if (fat == fatSectors && difat == difatSectors) break;
    fatSectors = fat;
    difatSectors = difat;
  }
  const std::uint32_t firstFat = streamSectors;
  const std::uint32_t firstDifat = firstFat + fatSectors;
  const std::uint32_t dirSector = firstDifat + difatSectors;

  std::vector<std::uint32_t> fat(std::size_t{fatSectors} * kEntriesPerSector, kFreeSect);
  for (std::uint32_t s = 0; s < streamSectors; ++s) fat[s] = s + 1 < streamSectors ? s + 1 : kEndOfChain;
  for (std::uint32_t s = 0; s < fatSectors; ++s) fat[firstFat + s] = kFatSect;
  for (std::uint32_t s = 0; s < difatSectors; ++s) fat[firstDifat + s] = kDifSect;
  fat[dirSector] = kEndOfChain;

  Bytes out;
  out.reserve((std::size_t{dirSector} + 2) * kSectorSize);
  // Header.
  out.raw(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  out.zeros(16);    // class id
  out.u16(0x003E);  // minor version
  out.u16(0x0003);  // major version 3: 512-byte sectors
  out.u16(0xFFFE);  // byte order: little-endian
  out.u16(9);       // sector size 2^9
  out.u16(6);       // mini sector size 2^6
  out.zeros(6);     // reserved
  out.u32(0);       // directory sectors (always 0 in version 3)
  out.u32(fatSectors);
  out.u32(dirSector);  // first directory sector
  out.u32(0);          // transaction signature
  out.u32(kMiniStreamCutoff);
  out.u32(kEndOfChain);  // first mini FAT sector: none
  out.u32(0);            // mini FAT sectors
  out.u32(difatSectors > 0 ? firstDifat : kEndOfChain);
  out.u32(difatSectors);
  for (std::uint32_t i = 0; i < kHeaderDifatEntries; ++i) out.u32(i < fatSectors ? firstFat + i : kFreeSect);
  assert(out.size() == kSectorSize);

  // The stream, padded to whole sectors.
  out.raw(streamIn);
  out.zeros(std::size_t{streamSectors} * kSectorSize - streamIn.size());

  for (std::uint32_t entry : fat) out.u32(entry);

  // DIFAT sectors: FAT sector numbers from the 110th on, 127 a sector, then the next DIFAT sector.
  std::uint32_t next = kHeaderDifatEntries;
  for (std::uint32_t d = 0; d < difatSectors; ++d) {
    for (std::uint32_t i = 0; i < kDifatPerSector; ++i, ++next)
      out.u32(next < fatSectors ? firstFat + next : kFreeSect);
    out.u32(d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
  }

  // Directory: the root storage, the stream, two unused entries.
  directoryEntry(out, "Root Entry", 5, 1, kEndOfChain, 0);
  directoryEntry(out, name, 2, kNoStream, 0, static_cast<std::uint32_t>(streamSize));
  directoryEntry(out, "", 0, kNoStream, 0, 0);
  directoryEntry(out, "", 0, kNoStream, 0, 0);
  assert(out.size() == (std::size_t{dirSector} + 2) * kSectorSize);
  return out.take();
}

}  // namespace sheet
