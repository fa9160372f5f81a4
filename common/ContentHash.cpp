#include "ContentHash.h"

#include <bit>
#include <cstring>

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr int kLaneRotation = 31;
constexpr int kMergeRotation = 27;
constexpr int kByteRotation = 11;
constexpr size_t kLanes = 4;
constexpr size_t kWordBytes = sizeof(uint64_t);
constexpr size_t kStripeBytes = kLanes * kWordBytes;

uint64_t LoadWord(const uint8_t* p) {
    uint64_t word = 0;
    std::memcpy(&word, p, kWordBytes);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// One step of a lane: the rotation carries every bit around, so that no two changes of the
// same bit in different words can cancel out.
uint64_t Round(uint64_t lane, uint64_t word) {
    return std::rotl(lane ^ word, kLaneRotation) * kPrime1;
}

// Spreads every input bit over the whole result.
uint64_t Avalanche(uint64_t h) {
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

// The hash of `size` bytes that bytesAt(at, count, scratch) hands out `count` at a time from
// position `at`, contiguous (copied into the scratch of kStripeBytes when they are not).
template <typename BytesAt>
uint64_t HashBytes(size_t size, const BytesAt& bytesAt) {
    uint8_t scratch[kStripeBytes];
    uint64_t lane0 = kPrime1 + kPrime2;
    uint64_t lane1 = kPrime2;
    uint64_t lane2 = kPrime3;
    uint64_t lane3 = kPrime4;
    size_t at = 0;
    for (; size - at >= kStripeBytes; at += kStripeBytes) {
        const uint8_t* stripe = bytesAt(at, kStripeBytes, scratch);
        lane0 = Round(lane0, LoadWord(stripe));
        lane1 = Round(lane1, LoadWord(stripe + kWordBytes));
        lane2 = Round(lane2, LoadWord(stripe + 2 * kWordBytes));
        lane3 = Round(lane3, LoadWord(stripe + 3 * kWordBytes));
    }
    const uint64_t lanes[kLanes] = {lane0, lane1, lane2, lane3};
    uint64_t h = static_cast<uint64_t>(size) * kPrime3;
    for (size_t lane = 0; lane < kLanes; ++lane) {
        h = std::rotl(h ^ Avalanche(lanes[lane]), kMergeRotation) * kPrime1 + kPrime4;
    }
    for (; size - at >= kWordBytes; at += kWordBytes) {
        h = std::rotl(h ^ (LoadWord(bytesAt(at, kWordBytes, scratch)) * kPrime2), kMergeRotation) *
                kPrime1 +
            kPrime4;
    }
    for (; at < size; ++at) {
        h = std::rotl(h ^ (*bytesAt(at, 1, scratch) * kPrime3), kByteRotation) * kPrime1;
    }
    return Avalanche(h);
}

}  // namespace

uint64_t ContentHash64(const uint8_t* data, size_t size) {
    return HashBytes(size, [data](size_t at, size_t, uint8_t*) { return data + at; });
}

uint64_t ContentHash64(const uint8_t* first,
                       size_t firstSize,
                       const uint8_t* second,
                       size_t secondSize) {
    return HashBytes(firstSize + secondSize,
                     [=](size_t at, size_t count, uint8_t* scratch) -> const uint8_t* {
                         if (at + count <= firstSize) {
                             return first + at;
                         }
                         if (at >= firstSize) {
                             return second + (at - firstSize);
                         }
                         const size_t head = firstSize - at;
                         std::memcpy(scratch, first + at, head);
                         std::memcpy(scratch + head, second, count - head);
                         return scratch;
                     });
}
