// "cizucheck.bin": what the last full check of the phrase files found, so that a start with
// the same files takes the pinyin index's key starts and the phrases it lacks from here
// instead of checking every entry against the texts again. Each file is named by its size
// and the hash of its bytes; a record is used only for files with the same stamps, and a
// learning save (which rewrites the files) so makes it stale.
//
// Layout, every field little-endian:
//   0   8  magic "ZLTCHECK"
//   8   4  format version (2)
//   12  4  entry width of the pinyin index (3 or 4)
//   16  16 texts: size (8), hash (8)        32 16 pinyin index   48 16 first-letter index
//   64  4  key count n                      68 4  unlisted count m
//   72  8  hash of the key starts           80 8  hash of the unlisted offsets
//   88  8  hash of bytes 0 to 87
//   96  4 * n  key start offsets of the pinyin index (from its first key byte)
//   ..  2 * n  key lengths
//   ..  4 * m  offsets of the phrases of the texts the pinyin index lacks
// The record comes from outside (any program may write the user's folder): each part is
// taken only when its hash matches, the counts only when the files they stand for can hold
// them, and the key starts only when every one of them is a key start of the index's bytes
// in key order; the bucket tables are made from the starts, never read.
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
FileStamp StampOf(const std::vector<uint8_t>& bytes);

struct PhraseCheckRecord {
    FileStamp text;
    FileStamp pinyinIndex;
    FileStamp initialsIndex;
    uint16_t pinyinWidth = 0;
    std::vector<uint32_t> keyOffsets;  // the pinyin index's KeyStarts
    std::vector<uint16_t> keyLengths;
    std::vector<uint32_t> unlisted;
    // A read record's file, open until TakeRecordedKeyStarts reads the key starts from it
    // straight into their lists (so that they are never held twice).
    std::shared_ptr<std::FILE> file;
    size_t keyStartsAt = 0;
    size_t keyCount = 0;
    uint64_t keyStartsHash = 0;
};

// Reads the key starts of a record read before and checks them against the bytes of the
// pinyin index they stand for, where they are used (on the index's own thread, and only
// when the index has the recorded stamp): their hash, a count the index can hold, and every
// start a key start of the index's blocks, in key order, with the key's length. False when
// they do not fit; then nothing of them may be used.
bool TakeRecordedKeyStarts(PhraseCheckRecord& record, const KeyBlockSpan& span);
std::vector<uint8_t> EncodePhraseCheckRecord(const PhraseCheckRecord& record);
// Gives the bytes of a record the hashes of the counts and lists they hold, as the encoder
// does (for tests that craft records as a forger would); bytes too short for a header stay.
void SealPhraseCheckRecord(std::vector<uint8_t>& bytes);

// Reads and checks the record at `path`, all but its key starts, for the texts of stamp
// `text`: false when there is none, it is cut off, of another format or version, made for
// other texts, its header or unlisted phrases do not match their hashes, or an unlisted
// phrase lies past the texts or out of order. The unlisted phrases are read only for the
// right texts, and only as many as those texts can hold.
bool ReadPhraseCheckRecord(const std::string& path, const FileStamp& text,
                           PhraseCheckRecord& record);
// Writes it whole through a temporary file renamed over `path`.
bool WritePhraseCheckRecord(const std::string& path,
                            const PhraseCheckRecord& record,
                            std::string& error);
