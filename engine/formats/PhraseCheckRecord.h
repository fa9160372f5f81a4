// "cizucheck.bin": what the last full check of the phrase files found, so that a start with
// the same files takes it instead of checking them again. Each file is named by its identity
// (its size, its last-write time to the full resolution the system keeps, and its volume and
// number on that volume) and by the hash of every one of its bytes, which the check worked
// out. A start recognises a file by its identity and takes its hash from the record without
// reading the file; a file of another identity is recognised by its content (a byte copy, such
// as the user's copy of the shipped files beside the shipped record). A learning save (which
// replaces the files) so makes it stale, and the next start checks them in full and writes a
// new one. A file rewritten in place with the same size and last-write time passes for the
// one checked: that is accepted, since a forged record can do no more.
//
// Layout, every field little-endian:
//   0   8  magic "ZLTCHECK"
//   8   4  format version (5)
//   12  4  entry width of the pinyin index (3 or 4)
//   16  40 texts: size (8), hash (8), last-write time (8), volume (8), file number (8); the
//          three identity fields 0 when the identity is not known
//   56  40 pinyin index                     96  40 first-letter index
//   136 4  key count n of the pinyin index  140 4  unlisted count m
//   144 8  hash of the body (bytes 160 to the end)
//   152 8  hash of bytes 0 to 151
//   160 the body:
//       10000   bucket table of the pinyin index (2500 offsets of 4 bytes)
//       10000   bucket table of the first-letter index
//       4 * n   the pinyin index's key starts: the offsets of its key blocks from its first
//               key byte, in key order
//       2 * n   the lengths of those keys
//       4 * m   offsets of the phrases of the texts that the pinyin index lacks, ascending
//
// The record comes from outside: anyone able to write the user's folder can write one with
// hashes that hold. So what a start takes from it is checked to be harmless (here, and its
// key starts against the index's size by StartsLieInSpan): a forged record may make the
// searches give wrong answers, never read outside the files or loop without end. Its keys
// need not be in order: no search relies on that to stay inside the files or to end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DataFileBuffer.h"
#include "KeyBlocks.h"
#include "PathFiles.h"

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

// A file as a record names it: its content stamp and, when known, its identity as it was read
// for the check.
struct RecordedFile {
    FileStamp stamp;
    FileIdentity identity;  // `exists` false when not known
};

// A file loaded at a start, to be matched with what a record names. Its content stamp is
// worked out only when a record does not give it.
struct LoadedFile {
    // The file's identity while it was read (the same before and after), or none.
    FileIdentity identity;
    FileStamp stamp;          // unknown until a match gives it or StampOf works it out
    bool byIdentity = false;  // `stamp` came from a record that named the file by identity

    // Whether `recorded` names the file whose bytes are `bytes`: by identity, which gives it
    // the record's content stamp, or else by content.
    bool Matches(const RecordedFile& recorded, const DataFileBuffer& bytes);
    // Its content stamp, worked out from `bytes` when no record gave it. With giveBackPages,
    // the pages of a mapped file are given back as they are hashed, for a file whose next
    // reader reads it all again anyway (PagesBehindPass).
    const FileStamp& Stamp(const DataFileBuffer& bytes, bool giveBackPages = false);
    // Forgets a stamp a record gave, for a record then refused.
    void ForgetRecordedStamp() {
        if (byIdentity) {
            stamp = FileStamp{};
            byIdentity = false;
        }
    }
};

// The identity of the file at `path` taken before and after it was read: the identity, when
// both are the same, of the bytes read; none otherwise.
FileIdentity SteadyIdentity(const FileIdentity& before, const std::string& path);

struct PhraseCheckRecord {
    RecordedFile text;
    RecordedFile pinyinIndex;
    RecordedFile initialsIndex;
    uint16_t pinyinWidth = 0;
    // What the check of the pinyin index found: its bucket table and the phrases of the
    // texts it lacks; and the first-letter index's bucket table.
    BucketTable pinyinBuckets{};
    BucketTable initialsBuckets{};
    std::vector<uint32_t> unlisted;
    // The pinyin index's key starts as read (read in place from the record's bytes); a record
    // to write takes them from the index's load instead.
    KeyStarts keyStarts;
};

// The record with the pinyin index's key starts `keyStarts`.
std::vector<uint8_t> EncodePhraseCheckRecord(const PhraseCheckRecord& record,
                                             const KeyStarts& keyStarts);
// Gives the bytes of a record the hashes of the body and of the header they hold, as the
// encoder does (for tests that craft records as a forger would); bytes too short for a
// header stay.
void SealPhraseCheckRecord(std::vector<uint8_t>& bytes);

// Reads and checks the record at `path` for the loaded texts `text` (whose bytes are
// `textBytes`): false when there is none, it is cut off, of another format or version, made
// for other texts, or its hashes do not hold; and false when what it holds could lead a search
// astray: a bucket offset past its index, an unlisted phrase past the texts or out of order,
// or counts larger than the files can hold. Its key starts are checked against the index they
// are taken for.
bool ReadPhraseCheckRecord(const std::string& path,
                           LoadedFile& text,
                           const DataFileBuffer& textBytes,
                           PhraseCheckRecord& record);
// Writes it whole, with the key starts `keyStarts`, through a temporary file renamed over
// `path`.
bool WritePhraseCheckRecord(const std::string& path,
                            const PhraseCheckRecord& record,
                            const KeyStarts& keyStarts,
                            std::string& error);
