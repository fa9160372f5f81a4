// "bihuaku.bin": per pinyin syllable, its characters grouped by the classes of their first
// three strokes, in archive form. Read by the engine, written by the data build and by tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AString.h"

constexpr const char* kStrokeFileName = "bihuaku.bin";

// Stroke classes 0-4: horizontal, vertical, left-falling, right-falling or dot, turning.
constexpr int kStrokeClassCount = 5;

// The characters of one syllable by the classes c, d, e of their first three strokes:
// first[c].second[d].third[e] is their GBK text. A set allInFirstList flag means that every
// character of that prefix is listed in its first list: first[c].second[0].third[0] for
// first[c], second[d].third[0] for second[d].
struct StrokeRecord {
    struct SecondStroke {
        int32_t allInFirstList = 0;
        AString third[kStrokeClassCount];
    };
    struct FirstStroke {
        int32_t allInFirstList = 0;
        SecondStroke second[kStrokeClassCount];
    };
    int32_t wholeSyllable = 0;  // set: the syllable is not split by strokes
    FirstStroke first[kStrokeClassCount];
};

struct StrokeEntry {
    AString syllable;  // as stored: expanded pinyin
    StrokeRecord record;
};

// Takes the file's bytes; false with a reason (offset, what was expected) when they are not
// a whole table: entries is then empty.
bool ReadStrokeTable(const uint8_t* bytes,
                     size_t size,
                     std::vector<StrokeEntry>& entries,
                     std::string& error);
// Builds the file's bytes.
void WriteStrokeTable(const std::vector<StrokeEntry>& entries, std::vector<uint8_t>& bytes);
