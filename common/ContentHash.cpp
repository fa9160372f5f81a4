#include "ContentHash.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "WideSteps.h"
#ifdef ZLT_WIDE_STEPS
#include <immintrin.h>
#endif

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr int kMergeRotation = 27;
constexpr int kByteRotation = 11;
constexpr size_t kLanes = 8;
constexpr size_t kWordBytes = sizeof(uint64_t);
constexpr size_t kStripeBytes = kLanes * kWordBytes;
constexpr int kHalfBits = 32;
constexpr uint64_t kLowHalf = 0xFFFFFFFFull;

// What each lane's words are mixed with before their halves are multiplied.
constexpr uint64_t kLaneKeys[kLanes] = {
    0xBE4BA423396CFEB8ull, 0x1CAD21F72C81017Cull, 0xDB979083E96DD4DEull, 0x1F67B3B7A4A44072ull,
    0x78E5C0CC4EE679CBull, 0x2172FFCC7DD05A82ull, 0x8E2443F7744608B8ull, 0x4C263A81E69035E0ull};
constexpr uint64_t kLaneStarts[kLanes] = {kPrime3,           kPrime1,           kPrime2,
                                          kPrime4,           kPrime1 + kPrime2, kPrime2 + kPrime3,
                                          kPrime3 + kPrime4, kPrime4 + kPrime1};

uint64_t LoadWord(const uint8_t* p) {
    uint64_t word = 0;
    std::memcpy(&word, p, kWordBytes);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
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

// One stripe of eight words into the lanes: each word, mixed with its lane's key, has its two
// halves multiplied into its own lane and is added as it is to its pair's other lane. Adding
// every word keeps each change of a word in the sum; the product makes two changes in one
// lane unlikely to cancel. The products are independent of each other and of the sums, so a
// processor runs many at once (two lanes a step with SSE2, four with AVX2, the same arithmetic).
void MixStripe(uint64_t* lanes, const uint8_t* stripe) {
    for (size_t lane = 0; lane < kLanes; ++lane) {
        const uint64_t word = LoadWord(stripe + lane * kWordBytes);
        const uint64_t mixed = word ^ kLaneKeys[lane];
        lanes[lane ^ 1] += word;
        lanes[lane] += (mixed & kLowHalf) * (mixed >> kHalfBits);
    }
}

#if defined(__SSE2__)
__m128i LoadPair(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

// MixStripe's step for two neighbouring lanes at once.
__m128i MixPair(__m128i pair, const uint8_t* at, __m128i key) {
    const __m128i words = LoadPair(at);
    const __m128i mixed = _mm_xor_si128(words, key);
    // Each word's high half beside its low half, for the 32 x 32-bit products.
    const __m128i high = _mm_shuffle_epi32(mixed, _MM_SHUFFLE(3, 3, 1, 1));
    const __m128i swapped = _mm_shuffle_epi32(words, _MM_SHUFFLE(1, 0, 3, 2));
    return _mm_add_epi64(pair, _mm_add_epi64(_mm_mul_epu32(mixed, high), swapped));
}
#endif

#ifdef ZLT_WIDE_STEPS
__attribute__((target("avx2"))) __m256i LoadQuad(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// MixPair's step for four neighbouring lanes at once: each 128-bit half is one lane pair.
__attribute__((target("avx2"))) __m256i MixQuad(__m256i quad, const uint8_t* at, __m256i keys) {
    const __m256i words = LoadQuad(at);
    const __m256i mixed = _mm256_xor_si256(words, keys);
    const __m256i high = _mm256_shuffle_epi32(mixed, _MM_SHUFFLE(3, 3, 1, 1));
    const __m256i swapped = _mm256_shuffle_epi32(words, _MM_SHUFFLE(1, 0, 3, 2));
    return _mm256_add_epi64(quad, _mm256_add_epi64(_mm256_mul_epu32(mixed, high), swapped));
}

// MixStripe over the `whole` bytes (whole stripes), half a stripe a step.
__attribute__((target("avx2"))) void MixStripesWide(uint64_t* lanes,
                                                    const uint8_t* data,
                                                    size_t whole) {
    constexpr size_t kHalfStripe = kStripeBytes / 2;
    __m256i low = LoadQuad(lanes);
    __m256i high = LoadQuad(lanes + kLanes / 2);
    const __m256i lowKeys = LoadQuad(kLaneKeys);
    const __m256i highKeys = LoadQuad(kLaneKeys + kLanes / 2);
    for (const uint8_t* at = data; at != data + whole; at += kStripeBytes) {
        low = MixQuad(low, at, lowKeys);
        high = MixQuad(high, at + kHalfStripe, highKeys);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), low);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes + kLanes / 2), high);
}
#endif

// MixStripe over every whole stripe of `size` bytes; returns the bytes mixed.
size_t MixStripes(uint64_t* lanes, const uint8_t* data, size_t size) {
    const size_t whole = size - size % kStripeBytes;
#ifdef ZLT_WIDE_STEPS
    if (WideStepsWanted()) {
        MixStripesWide(lanes, data, whole);
        return whole;
    }
#endif
#if defined(__SSE2__)
    if constexpr (std::endian::native == std::endian::little) {
        // Four named pairs rather than an array, so that they stay in registers and a stripe
        // costs little more than its arithmetic.
        constexpr size_t kPairBytes = 2 * kWordBytes;
        __m128i pair0 = LoadPair(lanes);
        __m128i pair1 = LoadPair(lanes + 2);
        __m128i pair2 = LoadPair(lanes + 4);
        __m128i pair3 = LoadPair(lanes + 6);
        const __m128i key0 = LoadPair(kLaneKeys);
        const __m128i key1 = LoadPair(kLaneKeys + 2);
        const __m128i key2 = LoadPair(kLaneKeys + 4);
        const __m128i key3 = LoadPair(kLaneKeys + 6);
        for (const uint8_t* at = data; at != data + whole; at += kStripeBytes) {
            pair0 = MixPair(pair0, at, key0);
            pair1 = MixPair(pair1, at + kPairBytes, key1);
            pair2 = MixPair(pair2, at + 2 * kPairBytes, key2);
            pair3 = MixPair(pair3, at + 3 * kPairBytes, key3);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), pair0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 2), pair1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 4), pair2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 6), pair3);
        return whole;
    }
#endif
    for (size_t at = 0; at < whole; at += kStripeBytes) {
        MixStripe(lanes, data + at);
    }
    return whole;
}

}  // namespace

ContentHasher::ContentHasher() {
    std::memcpy(m_lanes, kLaneStarts, sizeof m_lanes);
}

void ContentHasher::Add(const uint8_t* data, size_t size) {
    if (size == 0) {
        return;
    }
    m_total += size;
    if (m_carriedBytes != 0) {
        const size_t taken = std::min(size, kStripeBytes - m_carriedBytes);
        std::memcpy(m_carried + m_carriedBytes, data, taken);
        m_carriedBytes += taken;
        data += taken;
        size -= taken;
        if (m_carriedBytes < kStripeBytes) {
            return;
        }
        MixStripe(m_lanes, m_carried);
        m_carriedBytes = 0;
    }
    const size_t mixed = MixStripes(m_lanes, data, size);
    m_carriedBytes = size - mixed;
    if (m_carriedBytes != 0) {
        std::memcpy(m_carried, data + mixed, m_carriedBytes);
    }
}

uint64_t ContentHasher::Finish() const {
    uint64_t h = static_cast<uint64_t>(m_total) * kPrime3;
    for (size_t lane = 0; lane < kLanes; ++lane) {
        h = std::rotl(h ^ Avalanche(m_lanes[lane]), kMergeRotation) * kPrime1 + kPrime4;
    }
    size_t at = 0;
    for (; m_carriedBytes - at >= kWordBytes; at += kWordBytes) {
        h = std::rotl(h ^ (LoadWord(m_carried + at) * kPrime2), kMergeRotation) * kPrime1 + kPrime4;
    }
    for (; at < m_carriedBytes; ++at) {
        h = std::rotl(h ^ (m_carried[at] * kPrime3), kByteRotation) * kPrime1;
    }
    return Avalanche(h);
}

uint64_t ContentHash64(const uint8_t* data, size_t size) {
    ContentHasher hasher;
    hasher.Add(data, size);
    return hasher.Finish();
}

uint64_t ContentHash64(const uint8_t* first,
                       size_t firstSize,
                       const uint8_t* second,
                       size_t secondSize) {
    ContentHasher hasher;
    hasher.Add(first, firstSize);
    hasher.Add(second, secondSize);
    return hasher.Finish();
}
