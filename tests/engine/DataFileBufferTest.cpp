// The data-file buffer over a mapped or a read file: the same bytes and 32 zero bytes after
// them at every size around a page's end, edits that never reach the file, a file renamed
// over while held, memory handed back without losing an edit, and refused files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../common/TempFolder.h"
#include "DataFileBuffer.h"

namespace {

// The test takes pages as 4096 bytes. With kDataFileSlackBytes at 32, a file of 4064 bytes ends
// its slack exactly at the page end, and one of 4065 pushes the last slack byte into the next
// page.
constexpr size_t kBufferTestPage = 4096;

// The letters run 'a' to 'w' and start again every 23 bytes. Because 4096 % 23 == 2, byte 4096 is
// 'c', so a page copied to the wrong offset shows up as a mismatch.
std::string PatternBytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + i % 23);
    }
    return bytes;
}

// Only Size() bytes are copied; the zero slack after them is checked apart, by SlackIsZero.
std::string HeldBytes(const DataFileBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

// Reads the kDataFileSlackBytes bytes past Size(), which the buffer must keep readable and zero
// whether it mapped or read the file.
bool SlackIsZero(const DataFileBuffer& buffer) {
    for (size_t i = 0; i < kDataFileSlackBytes; ++i) {
        if (buffer.Data()[buffer.Size() + i] != 0) {
            return false;
        }
    }
    return true;
}

// The sizes include 0, sizes where the slack still fits in the page, sizes where it crosses into
// the next page, and the page's own end, each under both replacing modes.
TEST(DataFileBuffer, HoldsTheFileWithZeroSlackAtEverySizeAroundAPageEnd) {
    const size_t sizes[] = {0,
                            1,
                            100,
                            kBufferTestPage - kDataFileSlackBytes,
                            kBufferTestPage - kDataFileSlackBytes + 1,
                            kBufferTestPage - 1,
                            kBufferTestPage,
                            kBufferTestPage + 1,
                            2 * kBufferTestPage - kDataFileSlackBytes};
    TempFolder folder;
    for (const size_t size : sizes) {
        for (const DataFileReplacing replacing :
             {DataFileReplacing::Possible, DataFileReplacing::Never}) {
            const std::string bytes = PatternBytes(size);
            DataFileBuffer buffer;
            ASSERT_TRUE(buffer.Read(folder.WriteNext(bytes), replacing)) << size;
            // A held file of 0 bytes still counts as not empty, so IsEmpty tells whether a file is
            // held, not whether it has length.
            EXPECT_FALSE(buffer.IsEmpty()) << size;
            EXPECT_EQ(bytes, HeldBytes(buffer)) << size;
            EXPECT_TRUE(SlackIsZero(buffer)) << size;
            // Writable through the slack too, as the searches' sentinels may be.
            buffer.EditData()[size + kDataFileSlackBytes - 1] = 0;
        }
    }
}

// With DataFileReplacing::Never the file is mapped rather than read into memory.
TEST(DataFileBuffer, MapsFilesThatNothingReplaces) {
    TempFolder folder;
    DataFileBuffer buffer;
    ASSERT_TRUE(
        buffer.Read(folder.Write("table.bin", PatternBytes(100)), DataFileReplacing::Never));
    EXPECT_TRUE(buffer.IsMapped());
}

// Three pages with one byte edited in the second page. Every way of giving memory back is then
// tried, and the edit must survive all of them while the file stays as written.
TEST(DataFileBuffer, EditsInPlaceNeverReachTheFile) {
    TempFolder folder;
    const std::string bytes = PatternBytes(3 * kBufferTestPage);
    const std::string path = folder.Write("index.idx", bytes);
    DataFileBuffer edited;
    ASSERT_TRUE(edited.Read(path));
    edited.EditData()[kBufferTestPage] = 'X';
    // An edited mapping keeps its memory, whole or in part.
    edited.ReleaseUneditedMapping();
    edited.ReleaseUneditedPages(0, edited.Size());
    // A pass read through to the end, which may give back pages behind it but must keep the edited
    // one.
    PagesBehindPass behind(edited, edited.Data(), 1);
    behind.ReadUpTo(edited.Size());

    DataFileBuffer other;
    ASSERT_TRUE(other.Read(path));
    EXPECT_EQ(bytes, HeldBytes(other));
    EXPECT_EQ(bytes, TempFolder::Read(path));
    EXPECT_EQ('X', edited.Data()[kBufferTestPage]);
    // The single EditData write counts as one edit.
    EXPECT_EQ(1u, edited.EditCount());
}

TEST(DataFileBuffer, KeepsItsBytesWhenTheFileIsRenamedOver) {
    // The save path writes a temporary file and renames it over the one loaded.
    TempFolder folder;
    const std::string before = PatternBytes(2 * kBufferTestPage + 7);
    const std::string path = folder.Write("phrases.igb", before);
    DataFileBuffer buffer;
    ASSERT_TRUE(buffer.Read(path));
    // The new file has the same size but holds only 'z', so a byte served from it instead of the
    // loaded copy would not match.
    const std::string fresh = folder.Write("phrases.igb.tmp", std::string(before.size(), 'z'));
    std::error_code error;
    std::filesystem::rename(fresh, path, error);
    ASSERT_FALSE(error) << error.message();

    EXPECT_EQ(before, HeldBytes(buffer));
    buffer.ReleaseUneditedMapping();
    EXPECT_EQ(before, HeldBytes(buffer));
    EXPECT_TRUE(SlackIsZero(buffer));
    // Given back a part at a time behind a pass, from a byte inside the file.
    PagesBehindPass behind(buffer, buffer.Data() + 1, kBufferTestPage / 2);
    // With Size() at 8199 and a step of 2048, the pass reads up to 0, 2048, 4096, 6144 and 8192,
    // and after the loop up to 8198. The bytes must match before after each read.
    for (size_t offset = 0; offset + 1 <= buffer.Size(); offset += kBufferTestPage / 2) {
        behind.ReadUpTo(offset);
        EXPECT_EQ(before, HeldBytes(buffer));
    }
    behind.ReadUpTo(buffer.Size() - 1);
    EXPECT_EQ(before, HeldBytes(buffer));
    EXPECT_TRUE(SlackIsZero(buffer));
}

TEST(DataFileBuffer, ResizeAndAssignLeaveTheFileAlone) {
    TempFolder folder;
    const std::string bytes = PatternBytes(kBufferTestPage - 1);
    const std::string path = folder.Write("texts.igb", bytes);
    DataFileBuffer buffer;
    ASSERT_TRUE(buffer.Read(path, DataFileReplacing::Never));
    const uint64_t loaded = buffer.Generation();

    // Growing by 10 bytes leaves the mapping, starts a new generation and zero-fills the added
    // bytes.
    buffer.Resize(bytes.size() + 10);
    EXPECT_NE(loaded, buffer.Generation());
    EXPECT_FALSE(buffer.IsMapped());
    EXPECT_EQ(bytes + std::string(10, '\0'), HeldBytes(buffer));
    EXPECT_TRUE(SlackIsZero(buffer));
    buffer.EditData()[0] = 'X';

    // After a read again, assigning three bytes replaces the content. Neither the resize nor the
    // assign reaches the file.
    ASSERT_TRUE(buffer.Read(path, DataFileReplacing::Never));
    const uint8_t three[] = {1, 2, 3};
    buffer.Assign(three, sizeof three);
    EXPECT_EQ(std::string("\1\2\3"), HeldBytes(buffer));
    EXPECT_TRUE(SlackIsZero(buffer));
    EXPECT_EQ(bytes, TempFolder::Read(path));
}

TEST(DataFileBuffer, EveryReadIsANewGenerationAndAMoveHandsTheBytesOver) {
    TempFolder folder;
    const std::string path = folder.Write("keys.dic", PatternBytes(50));
    DataFileBuffer first;
    ASSERT_TRUE(first.Read(path));
    const uint64_t generation = first.Generation();
    ASSERT_TRUE(first.Read(path));
    EXPECT_NE(generation, first.Generation());

    const uint8_t* bytes = first.Data();
    // Moving hands over the same memory: the data pointer is unchanged and the source becomes
    // empty.
    DataFileBuffer second(std::move(first));
    EXPECT_EQ(bytes, second.Data());
    EXPECT_TRUE(first.IsEmpty());  // NOLINT(bugprone-use-after-move): moved-from is empty
    DataFileBuffer third;
    third = std::move(second);
    EXPECT_EQ(bytes, third.Data());
    EXPECT_EQ(PatternBytes(50), HeldBytes(third));
}

TEST(DataFileBuffer, RefusesMissingFoldersAndOversizedFilesAndEmptiesItself) {
    TempFolder folder;
    const std::string oversized = folder.File("huge.idx");
    { std::ofstream create(oversized, std::ios::binary); }
    // The file is one byte over kMaxDataFileBytes without any data written, so the refusal comes
    // from its size alone.
    std::filesystem::resize_file(oversized, kMaxDataFileBytes + 1);  // sparse: nothing written
    const std::string kept = folder.Write("kept.bin", PatternBytes(10));
    const std::string paths[] = {folder.File("missing.bin"), folder.Folder(), oversized};
    for (const std::string& path : paths) {
        for (const DataFileReplacing replacing :
             {DataFileReplacing::Possible, DataFileReplacing::Never}) {
            DataFileBuffer buffer;
            // Each buffer first holds a good file, so the check shows that a refused read empties
            // it rather than keeping the old bytes.
            ASSERT_TRUE(buffer.Read(kept));
            EXPECT_FALSE(buffer.Read(path, replacing)) << path;
            EXPECT_TRUE(buffer.IsEmpty()) << path;
            EXPECT_EQ(0u, buffer.Size()) << path;
        }
    }
}

// Growing in place: the room is taken once (the bytes move to the heap, a new generation),
// then the data grows without moving, each growth a new generation with zero slack, and
// never past the room.
TEST(DataFileBuffer, GrowsInPlaceWithinItsRoomOnly) {
    TempFolder folder;
    for (const DataFileReplacing replacing :
         {DataFileReplacing::Possible, DataFileReplacing::Never}) {
        DataFileBuffer buffer;
        ASSERT_TRUE(buffer.Read(folder.WriteNext(PatternBytes(100)), replacing));
        const uint64_t read = buffer.Generation();
        // Reserving 130 bytes for 100 held moves the bytes off the mapping and starts a new
        // generation, with the content and slack unchanged.
        buffer.Reserve(130);
        EXPECT_FALSE(buffer.IsMapped());
        EXPECT_EQ(130u, buffer.Capacity());
        EXPECT_NE(read, buffer.Generation());
        EXPECT_EQ(PatternBytes(100), HeldBytes(buffer));
        EXPECT_TRUE(SlackIsZero(buffer));

        const uint8_t* room = buffer.Data();
        const uint64_t reserved = buffer.Generation();
        // A reserve below the capacity already held keeps both the memory and the generation.
        buffer.Reserve(120);  // room enough: nothing moves
        EXPECT_EQ(room, buffer.Data());
        EXPECT_EQ(reserved, buffer.Generation());

        // Growing within the capacity returns the same memory. The caller fills the 30 new bytes,
        // and the growth counts as a new generation.
        uint8_t* grown = buffer.GrowInPlace(130);
        ASSERT_EQ(room, grown);
        std::fill(grown + 100, grown + 130, uint8_t{'z'});
        EXPECT_NE(reserved, buffer.Generation());
        EXPECT_EQ(PatternBytes(100) + std::string(30, 'z'), HeldBytes(buffer));
        EXPECT_TRUE(SlackIsZero(buffer));
        // Growing past the 130-byte capacity, or asking for fewer bytes than held, gives null and
        // leaves the size at 130.
        EXPECT_EQ(nullptr, buffer.GrowInPlace(131));
        EXPECT_EQ(nullptr, buffer.GrowInPlace(99));
        EXPECT_EQ(130u, buffer.Size());
    }
}

}  // namespace
