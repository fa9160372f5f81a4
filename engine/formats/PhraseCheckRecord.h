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
// them, and the whole record only when its key starts are exactly those that the walk of the
// index, which checks its blocks, lists again at every load (a record whose starts are wrong
// cannot stand for a check of that index). Neither the starts nor the bucket tables are taken
// from it: the walk that must read the index anyway makes them faster than the record's list
// could be read and checked against it.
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
    // A read record's file, open until RecordedKeyStartsMatch compares its key starts, a
    // piece at a time, with those of the index (so that they are never held in memory).
    std::shared_ptr<std::FILE> file;
    size_t keyStartsAt = 0;
    size_t keyCount = 0;
};

// Compares the key starts of a record read before with `starts`, those the checking walk of
// the pinyin index listed (on the index's own thread, and only when the index has the
// recorded stamp), and closes the record's file. False when they differ in any way; then
// nothing of the record may be used.
bool RecordedKeyStartsMatch(PhraseCheckRecord& record, const KeyStarts& starts);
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
