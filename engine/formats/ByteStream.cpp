// Every read goes through Take, the one place that checks the bounds.
#include "ByteStream.h"

#include "ByteOrder.h"

// Take failed without moving, so Fail's offset is where the read began, e.g. "offset 6: expected
// count (2 bytes, 1 left)".
bool ByteCursor::FailShort(size_t n, const char* what) {
    return Fail(std::string("expected ") + what + " (" + std::to_string(n) + " bytes, " +
                std::to_string(Remaining()) + " left)");
}

bool ByteCursor::ReadLE32(uint32_t& value, const char* what) {
    const uint8_t* at = nullptr;
    if (!Take(4, what, at)) {
        return false;
    }
    value = ::ReadLE32(at);
    return true;
}

// Fails like any read when fewer than n bytes remain.
bool ByteCursor::Skip(size_t n, const char* what) {
    const uint8_t* ignored = nullptr;
    return Take(n, what, ignored);
}

// Replaces any earlier error and always returns false, so callers can return it directly.
bool ByteCursor::Fail(const std::string& reason) {
    m_error = "offset " + std::to_string(m_offset) + ": " + reason;
    return false;
}

void ByteSink::AppendLE16(uint16_t value) {
    uint8_t field[2];
    ::WriteLE16(field, value);
    AppendBytes(field, sizeof field);
}

void ByteSink::AppendLE32(uint32_t value) {
    uint8_t field[4];
    ::WriteLE32(field, value);
    AppendBytes(field, sizeof field);
}

void ByteSink::AppendBytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + n);
}

// Uses the cursor's offset and remaining bytes at the time of the call; the cursor itself is left
// unchanged.
std::string TrailingBytesFault(const ByteCursor& in, size_t recordCount) {
    return "offset " + std::to_string(in.Offset()) + ": " + std::to_string(in.Remaining()) +
           " bytes after the last of " + std::to_string(recordCount) + " records";
}
