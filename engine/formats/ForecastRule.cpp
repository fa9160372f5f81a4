// Comparing a forecast text.
#include "ForecastRule.h"

#include <cstring>

bool StoredText::Equals(const char* bytes, int length) const {
    // The length test runs first, so memcmp reads only the stored text's own bytes.
    return length == m_length && std::memcmp(bytes, m_bytes, static_cast<size_t>(length)) == 0;
}
