// "cizucheck.bin": what the last full check of the phrase files found, so that a start with
// the same files takes the tables from here instead of walking every key block again. Each
// file is named by its size and the hash of its bytes; a record is used only for files with
// the same stamps, and a learning save (which rewrites the files) so makes it stale.
//
// Layout, every field little-endian:
//   0   8  magic "ZLTCHECK"
//   8   4  format version (1)
//   12  4  entry width of the pinyin index (3 or 4)
//   16  16 texts: size (8), hash (8)        32 16 pinyin index   48 16 first-letter index
//   64  4  key count n                      68 4  unlisted count m
//   72  4 * 2500  bucket table of the pinyin index
//   ..  4 * 2500  bucket table of the first-letter index
//   ..  4 * n     key start offsets of the pinyin index (from its first key byte)
//   ..  2 * n     key lengths
//   ..  4 * m     offsets of the phrases of the texts the pinyin index lacks
// The record comes from outside (any program may write the user's folder): the reader
// checks it whole against its own stamped sizes before anything of it is used.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DataFileBuffer.h"
#include "KeyBlocks.h"

constexpr const char* kPhraseCheckFileName = "cizucheck.bin";

// A file's size and the hash of its bytes; `known` false for a file that is not loaded.
struct FileStamp {
    bool known = false;
    uint64_t size = 0;
    uint64_t hash = 0;
    bool Matches(const FileStamp& other) const {
        return known && other.known && size == other.size && hash == other.hash;
    }
};

FileStamp StampOf(const DataFileBuffer& file);

struct PhraseCheckRecord {
    FileStamp text;
    FileStamp pinyinIndex;
    FileStamp initialsIndex;
    uint16_t pinyinWidth = 0;
    BucketTable pinyinBuckets{};
    BucketTable initialsBuckets{};
    std::vector<uint32_t> keyOffsets;  // the pinyin index's KeyStarts
    std::vector<uint16_t> keyLengths;
    std::vector<uint32_t> unlisted;
    // A read record's file, open until TakeRecordedKeyStarts reads the key starts from it
    // straight into their lists (so that they are never held twice).
    std::shared_ptr<std::FILE> file;
    size_t keyStartsAt = 0;
    size_t keyCount = 0;
};

// Reads the key starts of a record read before and makes the rest of its check, where they are
// used (on the pinyin index's own thread, and only when the index is the one recorded):
// the starts strictly increasing from the first key byte, each key inside its block with at
// least one whole entry after it and whole entries up to the next key; every bucket of the
// pinyin index at a key start. False when they do not fit.
bool TakeRecordedKeyStarts(PhraseCheckRecord& record);
std::vector<uint8_t> EncodePhraseCheckRecord(const PhraseCheckRecord& record);

// Reads and checks the record at `path`, all but its key starts; false when there is none
// or it is cut off, of another format or version, or inconsistent (a bucket past its index
// or out of order, an unlisted phrase past the texts or out of order).
bool ReadPhraseCheckRecord(const std::string& path, PhraseCheckRecord& record);
// Writes it whole through a temporary file renamed over `path`.
bool WritePhraseCheckRecord(const std::string& path,
                            const PhraseCheckRecord& record,
                            std::string& error);
