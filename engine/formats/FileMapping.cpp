// What every system's mapping shares: handing the mapping over.
#include "FileMapping.h"

#include <utility>

// The other object is left with a null pointer and zero sizes, so it no longer refers to the pages
// it handed over.
FileMapping::FileMapping(FileMapping&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_mappedBytes(std::exchange(other.m_mappedBytes, 0)) {}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
    // Without the self check, Unmap would release the mapping that is about to be taken over; the
    // old mapping is released before the new one is taken.
    if (this != &other) {
        Unmap();
        m_bytes = std::exchange(other.m_bytes, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
    }
    return *this;
}
