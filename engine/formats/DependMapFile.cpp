// Layout of both files (little-endian, no header): a 32-bit entry count, then per entry the
// key (16 bits in "depend1.map", 32 bits in "depend2.map"), a 16-bit value count n and n
// 32-bit values. A key met twice replaces its earlier list. Reading stops at the first
// field that does not fit, at a count the rest of the file cannot hold and at bytes left
// over after the last entry: such a file is damaged and gives an empty map.
#include "DependMapFile.h"

#include <type_traits>

#include "ByteOrder.h"
#include "ByteStream.h"

namespace {

constexpr size_t kListLengthBytes = 2;
constexpr size_t kValueBytes = 4;

template <typename KEY>
bool ReadKey(ByteCursor& cursor, KEY& key) {
    if constexpr (std::is_same_v<KEY, uint16_t>) {
        return cursor.ReadLE16(key, "16-bit key");
    } else {
        return cursor.ReadLE32(key, "32-bit key");
    }
}

template <typename KEY>
bool ReadEntry(ByteCursor& cursor, AMap<KEY, ADWordArray>& map) {
    KEY key{};
    uint16_t length = 0;
    const uint8_t* values = nullptr;
    if (!ReadKey(cursor, key) || !cursor.ReadLE16(length, "value count") ||
        !cursor.ReadSpan(length * kValueBytes, values, "values")) {
        return false;
    }
    ADWordArray list;
    list.SetSize(length, -1);
    for (int i = 0; i < length; ++i) {
        *list.ElementAt(i) = ReadLE32(values + i * kValueBytes);
    }
    map[key] = list;
    return true;
}

template <typename KEY>
bool ReadDependMap(const uint8_t* data,
                   size_t size,
                   AMap<KEY, ADWordArray>& map,
                   std::string& error) {
    map.RemoveAll();
    ByteCursor cursor(data, size);
    uint32_t count = 0;
    bool ok = cursor.ReadLE32(count, "entry count");
    // Every entry takes at least its key and its value count.
    if (ok && count > cursor.Remaining() / (sizeof(KEY) + kListLengthBytes)) {
        ok = cursor.Fail("an entry count the file can hold");
    }
    for (uint32_t i = 0; ok && i < count; ++i) {
        ok = ReadEntry(cursor, map);
    }
    if (ok && !cursor.AtEnd()) {
        ok = cursor.Fail("the end of the file after the last entry");
    }
    if (!ok) {
        error = cursor.Error();
        map.RemoveAll();
    }
    return ok;
}

template <typename KEY>
std::vector<uint8_t> WriteDependMap(const AMap<KEY, ADWordArray>& map) {
    std::vector<uint8_t> bytes;
    ByteSink sink(bytes);
    sink.AppendLE32(static_cast<uint32_t>(map.GetCount()));
    map.ForEach([&sink](KEY key, const ADWordArray& list) {
        if constexpr (std::is_same_v<KEY, uint16_t>) {
            sink.AppendLE16(key);
        } else {
            sink.AppendLE32(key);
        }
        // Lists are held within the stored length; a longer one keeps its first values.
        const int length =
            list.GetSize() < kMaxDependListSize ? list.GetSize() : kMaxDependListSize;
        sink.AppendLE16(static_cast<uint16_t>(length));
        for (int i = 0; i < length; ++i) {
            sink.AppendLE32(list[i]);
        }
    });
    return bytes;
}

}  // namespace

bool ReadCharDependMap(const uint8_t* data, size_t size, CharDependMap& map, std::string& error) {
    return ReadDependMap(data, size, map, error);
}

bool ReadPhraseDependMap(const uint8_t* data,
                         size_t size,
                         PhraseDependMap& map,
                         std::string& error) {
    return ReadDependMap(data, size, map, error);
}

std::vector<uint8_t> WriteCharDependMap(const CharDependMap& map) {
    return WriteDependMap(map);
}

std::vector<uint8_t> WritePhraseDependMap(const PhraseDependMap& map) {
    return WriteDependMap(map);
}
