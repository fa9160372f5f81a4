// Making candidate records and reading their payload.
#include "CandidateRecord.h"

#include <cstring>

CandidateRecord MakeCandidateRecord(uint8_t kind) {
    CandidateRecord record;
    // Zeroing the whole record also empties pinyinKey, so that a record carries nothing to learn
    // until a key is written into it.
    std::memset(&record, 0, sizeof(record));
    record.kind = kind;
    return record;
}

CandidateRecord MakeCharCandidate(const char* gbkChar) {
    CandidateRecord record = MakeCandidateRecord(CAND_CHAR);
    record.payload[0] = static_cast<uint8_t>(gbkChar[0]);
    record.payload[1] = static_cast<uint8_t>(gbkChar[1]);
    return record;
}

int PhraseOffsetOf(const CandidateRecord& record) {
    // The top bit of the first byte is masked off: payload 0x81, 0x02, 0x03 gives 0x010203, which
    // is 66051.
    return ((record.payload[0] & 0x7F) << 16) | (record.payload[1] << 8) | record.payload[2];
}

uint16_t VModeIndexOf(const CandidateRecord& record) {
    // The first byte is the low one: payload 0x05, 0x01 gives 0x0105, which is 261.
    return static_cast<uint16_t>(record.payload[0] | (record.payload[1] << 8));
}
