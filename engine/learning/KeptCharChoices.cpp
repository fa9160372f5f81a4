/*
 * Turns kept character choices to and from a flat byte stream in which each record is the key
 * bytes, the character's lead and trail bytes, then a NUL. Decoding splits the stream at each NUL
 * and drops any record DecodeRecord rejects, so a damaged record loses only itself.
 */
#include "KeptCharChoices.h"

namespace {

// Longer than any syllable key.
constexpr size_t kMaxKeyBytes = 32;
constexpr size_t kCharBytes = 2;

bool IsKeyByte(uint8_t byte) {
    return byte > ' ' && byte < 0x7F;
}

bool IsGbkChar(uint8_t lead, uint8_t trail) {
    return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

bool DecodeRecord(const uint8_t* record, size_t size, KeptCharChoice& choice) {
    // A record needs at least one key byte before its two character bytes, and at most
    // kMaxKeyBytes of key: "zhong" with its character is 7 bytes, so keySize is 5.
    if (size <= kCharBytes || size - kCharBytes > kMaxKeyBytes) {
        return false;
    }
    const size_t keySize = size - kCharBytes;
    for (size_t i = 0; i < keySize; ++i) {
        if (!IsKeyByte(record[i])) {
            return false;
        }
    }
    const uint8_t lead = record[keySize];
    const uint8_t trail = record[keySize + 1];
    if (!IsGbkChar(lead, trail)) {
        return false;
    }
    choice.key.assign(reinterpret_cast<const char*>(record), keySize);
    choice.ch = MakeGbkCode(lead, trail);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeKeptCharChoices(const std::vector<KeptCharChoice>& choices) {
    std::vector<uint8_t> bytes;
    for (const KeptCharChoice& choice : choices) {
        bytes.insert(bytes.end(), choice.key.begin(), choice.key.end());
        bytes.push_back(LeadByte(choice.ch));
        bytes.push_back(TrailByte(choice.ch));
        // No valid key byte or GBK byte is zero, so this byte alone ends a record.
        bytes.push_back(0);
    }
    return bytes;
}

std::vector<KeptCharChoice> DecodeKeptCharChoices(const std::vector<uint8_t>& bytes) {
    std::vector<KeptCharChoice> choices;
    size_t start = 0;
    // Bytes after the last NUL form no record and are dropped.
    for (size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != 0) {
            continue;
        }
        KeptCharChoice choice;
        if (DecodeRecord(bytes.data() + start, at - start, choice)) {
            choices.push_back(std::move(choice));
        }
        start = at + 1;
    }
    return choices;
}
