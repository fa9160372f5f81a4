// "cizucheck.bin": what the last full check of the phrase files found, so that a start with
// the same files need not write it again. Each file is named by its size and the hash of its
// bytes; a record stands for files with the same stamps only, and a learning save (which
// rewrites the files) so makes it stale.
//
// Layout, every field little-endian:
//   0   8  magic "ZLTCHECK"
//   8   4  format version (3)
//   12  4  entry width of the pinyin index (3 or 4)
//   16  16 texts: size (8), hash (8)        32 16 pinyin index   48 16 first-letter index
//   64  4  key count n of the pinyin index  68 4  unlisted count m
//   72  8  hash of the pinyin index's key starts: the n offsets (4 bytes each) of its key
//          blocks from its first key byte, then the n key lengths (2 bytes each)
//   80  8  hash of the unlisted offsets     88 8  hash of bytes 0 to 87
//   96  4 * m  offsets of the phrases of the texts the pinyin index lacks
// The record comes from outside (any program may write the user's folder): each part is
// taken only when its hash matches, the counts only when the files they stand for can hold
// them, and the whole record stands for an index only when its key starts are those that the
// walk of the index, which checks its blocks, lists again at every load. Nothing of it
// changes what a load takes: the walk and the checks of the entries are made in full.
#pragma once

#include <cstdint>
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
    // The pinyin index's KeyStarts: how many, and the hash of their list.
    size_t keyCount = 0;
    uint64_t keyStartsHash = 0;
    std::vector<uint32_t> unlisted;
};

// Notes the key starts the checking walk of the pinyin index listed.
void RecordKeyStarts(PhraseCheckRecord& record, const KeyStarts& starts);
// True when `starts` are those the record notes (their count and the hash of their list).
bool RecordedKeyStartsMatch(const PhraseCheckRecord& record, const KeyStarts& starts);
std::vector<uint8_t> EncodePhraseCheckRecord(const PhraseCheckRecord& record);
// Gives the bytes of a record the hashes of the unlisted offsets they hold and of their
// header, as the encoder does (for tests that craft records as a forger would, who sets the
// key count and the hash of the key starts as well); bytes too short for a header stay.
void SealPhraseCheckRecord(std::vector<uint8_t>& bytes);

// Reads and checks the record at `path` for the texts of stamp `text`: false when there is
// none, it is cut off, of another format or version, made for other texts, its header or
// unlisted phrases do not match their hashes, or an unlisted phrase lies past the texts or
// out of order. The unlisted phrases are read only for the
// right texts, and only as many as those texts can hold.
bool ReadPhraseCheckRecord(const std::string& path, const FileStamp& text,
                           PhraseCheckRecord& record);
// Writes it whole through a temporary file renamed over `path`.
bool WritePhraseCheckRecord(const std::string& path,
                            const PhraseCheckRecord& record,
                            std::string& error);
