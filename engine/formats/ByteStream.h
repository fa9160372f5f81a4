// Bounded little-endian reading and appending for the engine's binary formats. A cursor
// never reads past its end: a read that does not fit fails, leaves the cursor where it was
// and keeps the offset and what was expected for the error message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteOrder.h"

class ByteCursor {
  public:
    ByteCursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    size_t Offset() const { return m_offset; }
    size_t Remaining() const { return m_size - m_offset; }
    bool AtEnd() const { return m_offset == m_size; }

    // Each read names what it expects, for the error message of a short read. The reads
    // are inline: the loaders call them for every field of tables of thousands of records.
    bool ReadU8(uint8_t& value, const char* what) {
        const uint8_t* at = nullptr;
        if (!Take(1, what, at)) {
            return false;
        }
        value = at[0];
        return true;
    }
    bool ReadLE16(uint16_t& value, const char* what) {
        const uint8_t* at = nullptr;
        if (!Take(2, what, at)) {
            return false;
        }
        value = ::ReadLE16(at);
        return true;
    }
    bool ReadLE32(uint32_t& value, const char* what);
    // Points span at the next n bytes of the data (no copy) and moves past them.
    bool ReadSpan(size_t n, const uint8_t*& span, const char* what) { return Take(n, what, span); }
    bool Skip(size_t n, const char* what);

    // Fails with a reason at the current offset (for values that fit but make no sense).
    bool Fail(const std::string& reason);
    // "offset N: expected ..." of the last failure; empty when nothing failed.
    const std::string& Error() const { return m_error; }

  private:
    bool Take(size_t n, const char* what, const uint8_t*& at) {
        if (n > Remaining()) {
            return FailShort(n, what);
        }
        at = m_data + m_offset;
        m_offset += n;
        return true;
    }
    bool FailShort(size_t n, const char* what);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
    std::string m_error;
};

// The fault of a table whose records end before its data does (a damaged count): "offset N:
// M bytes after the last of C records".
std::string TrailingBytesFault(const ByteCursor& in, size_t recordCount);

// Appends little-endian fields to a byte vector.
class ByteSink {
  public:
    explicit ByteSink(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    void AppendU8(uint8_t value) { m_bytes.push_back(value); }
    void AppendLE16(uint16_t value);
    void AppendLE32(uint32_t value);
    void AppendBytes(const void* data, size_t n);

  private:
    std::vector<uint8_t>& m_bytes;
};
