// Layout (archive form, little-endian): the record count as an archive count; per record the
// character's two GBK bytes in text order, the reading count as an archive count, and per
// reading a 32-bit length L (at most 255) followed by L bytes of pinyin.
#include "Ch2PyTable.h"

bool ReadCh2PyRecord(ByteCursor& in, Ch2PyRecordView& record) {
    const uint8_t* character = nullptr;
    uint32_t count = 0;
    if (!in.ReadSpan(2, character, "character") || !ReadArchiveCount(in, count, "reading count")) {
        return false;
    }
    record.character = MakeGbkPairKey(character[0], character[1]);
    record.readings.clear();
    // Not reserved from the count: a damaged count must not allocate before the data runs out.
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* text = nullptr;
        uint32_t length = 0;
        if (!ReadArchiveString(in, text, length, kCh2PyMaxReadingBytes, "reading")) {
            return false;
        }
        record.readings.emplace_back(reinterpret_cast<const char*>(text), length);
    }
    return true;
}

bool ReadCh2PyTable(const uint8_t* bytes,
                    size_t size,
                    std::vector<Ch2PyRecord>& records,
                    std::string& error) {
    records.clear();
    const auto keep = [&records](size_t, const Ch2PyRecordView& view) {
        Ch2PyRecord& record = records.emplace_back();
        record.character = view.character;
        record.readings.assign(view.readings.begin(), view.readings.end());
        return true;
    };
    if (!WalkCh2PyTable(
            bytes, size, [](size_t) {}, keep, error)) {
        records.clear();
        return false;
    }
    return true;
}

bool WriteCh2PyTable(const std::vector<Ch2PyRecord>& records,
                     std::vector<uint8_t>& bytes,
                     std::string& error) {
    bytes.clear();
    for (const Ch2PyRecord& record : records) {
        for (const std::string& reading : record.readings) {
            if (reading.size() > kCh2PyMaxReadingBytes) {
                error = "a reading longer than " + std::to_string(kCh2PyMaxReadingBytes) + " bytes";
                return false;
            }
        }
    }
    ByteSink out(bytes);
    WriteArchiveCount(out, static_cast<uint32_t>(records.size()));
    for (const Ch2PyRecord& record : records) {
        out.AppendU8(LeadByte(record.character));
        out.AppendU8(TrailByte(record.character));
        WriteArchiveCount(out, static_cast<uint32_t>(record.readings.size()));
        for (const std::string& reading : record.readings) {
            WriteArchiveString(out, reading.data(), static_cast<uint32_t>(reading.size()));
        }
    }
    return true;
}
