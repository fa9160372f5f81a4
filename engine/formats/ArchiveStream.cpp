// Count: one 16-bit field when it is below 0xFFFF; otherwise 0xFFFF and a 32-bit field.
// String: a 32-bit length, then the bytes.
#include "ArchiveStream.h"

#include <string>

// A 16-bit value other than the escape is the count itself, so 0xFFFE fits in one field while
// 0xFFFF needs the escape and 32 bits.
bool ReadArchiveCount(ByteCursor& in, uint32_t& count, const char* what) {
    uint16_t shortCount = 0;
    if (!in.ReadLE16(shortCount, what)) {
        return false;
    }
    if (shortCount != kArchiveCountEscape) {
        count = shortCount;
        return true;
    }
    return in.ReadLE32(count, what);
}

// Mirrors the reader: 70000 is written as FF FF, then 70 11 01 00.
void WriteArchiveCount(ByteSink& out, uint32_t count) {
    if (count < kArchiveCountEscape) {
        out.AppendLE16(static_cast<uint16_t>(count));
        return;
    }
    out.AppendLE16(kArchiveCountEscape);
    out.AppendLE32(count);
}

bool ReadArchiveString(ByteCursor& in,
                       const uint8_t*& text,
                       uint32_t& length,
                       uint32_t maxLength,
                       const char* what) {
    if (!in.ReadLE32(length, what)) {
        return false;
    }
    // Checked before the span is taken, so an oversized length fails with its own message and the
    // cursor stays just past the length field.
    if (length > maxLength) {
        return in.Fail(std::string(what) + " of " + std::to_string(length) + " bytes, at most " +
                       std::to_string(maxLength) + " expected");
    }
    return in.ReadSpan(length, text, what);
}

void WriteArchiveString(ByteSink& out, const void* text, uint32_t length) {
    out.AppendLE32(length);
    out.AppendBytes(text, length);
}
