// A fast 64-bit hash of a whole file's bytes, to tell whether a file is still the one a
// record was made from. Not for adversaries: anyone who can write the file can also write
// the record. It reads the bytes in 8-byte little-endian words over eight lanes whose steps
// do not wait for each other, so that hashing several megabytes costs about one instruction
// per two bytes. Every build computes the same hash (a record written by one is read by
// another), whatever steps its processor takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

uint64_t ContentHash64(const uint8_t* data, size_t size);

// ContentHash64 of bytes handed over in pieces: the hash of all of them one after the other,
// so that a file can be hashed a part at a time.
class ContentHasher {
  public:
    ContentHasher();
    void Add(const uint8_t* data, size_t size);
    uint64_t Finish() const;

  private:
    static constexpr size_t kLanes = 8;
    static constexpr size_t kStripeBytes = kLanes * sizeof(uint64_t);
    uint64_t m_lanes[kLanes];
    uint8_t m_carried[kStripeBytes];  // the start of a stripe that runs into the next piece
    size_t m_carriedBytes = 0;
    uint64_t m_total = 0;
};
// The hash of the bytes of `first` followed by those of `second`, the same as ContentHash64
// of one buffer holding both (for two lists that a file stores one after the other).
uint64_t ContentHash64(const uint8_t* first,
                       size_t firstSize,
                       const uint8_t* second,
                       size_t secondSize);

// A 64-bit hash of a short text (a phrase, a key) for the engine's in-memory tables: one
// multiply per byte, which beats ContentHash64's set-up on a few bytes.
inline uint64_t ShortTextHash64(std::string_view text) {
    constexpr uint64_t kBasis = 14695981039346656037u;
    constexpr uint64_t kPrime = 1099511628211u;
    uint64_t hash = kBasis;
    for (const char c : text) {
        hash = (hash ^ static_cast<uint8_t>(c)) * kPrime;
    }
    return hash;
}
