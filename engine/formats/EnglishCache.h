// "workdata2.bin": the parsed English dictionary, written by the server after a parse of
// "cedict_ts.u8" so that later starts need not parse it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "AString.h"

constexpr char kEnglishCacheFileName[] = "workdata2.bin";

struct EnglishCacheEntry {
    AString word;  // simplified, GBK
    uint8_t reserved8 = 0;
    uint16_t reserved16 = 0;
    AString pinyin;   // lower case with tone digits: zhong1 guo2
    AString english;  // GBK, glosses separated by '/'
};

// What the cache was made from: the size and CRC-32 of "cedict_ts.u8". A cache whose stamp
// differs from its source's is stale and made again.
struct EnglishCacheStamp {
    uint64_t sourceSize = 0;
    uint32_t sourceCrc = 0;
    bool operator==(const EnglishCacheStamp&) const = default;
};
EnglishCacheStamp StampOfSource(const uint8_t* bytes, size_t size);

// Reads a whole cache and the stamp in its header. False with a reason when it is damaged
// (no header, cut short, a length past its end, a count that does not match, bytes after the
// last entry): a cache is all or nothing.
bool ReadEnglishCache(const uint8_t* bytes,
                      size_t size,
                      std::vector<EnglishCacheEntry>& entries,
                      EnglishCacheStamp& stamp,
                      std::string& error);
// Writes the stamp and the entries; false when a write fails.
bool WriteEnglishCache(std::FILE* file,
                       const std::vector<EnglishCacheEntry>& entries,
                       const EnglishCacheStamp& stamp);
