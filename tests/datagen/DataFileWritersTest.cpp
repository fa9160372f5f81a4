// The generator's output reads back through the engine's own readers.
#include <gtest/gtest.h>

#include <filesystem>

#include "DataFileWriters.h"
#include "GbkBig5Table.h"

namespace zlt::datagen {
namespace {

TEST(DataFileWriters, WritesTablesTheEngineLoads) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "datagen_out" / "sub";
    std::filesystem::remove_all(dir.parent_path());
    DataContent content;
    content.traditionalForms = {
        {MakeGbkCode(0xBA, 0xF3), MakeBig5Code(0xAB, 0xE1), U'后', U'後'},
        {MakeGbkCode(0xD6, 0xD0), MakeBig5Code(0xA4, 0xA4), U'中', U'中'},
    };
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(WriteDataFiles(content, dir.string(), &written, &error)) << error;
    EXPECT_EQ(std::vector<std::string>{kGbkBig5FileName}, written);

    GbkBig5Table table;
    ASSERT_TRUE(LoadGbkBig5TableFile((dir / kGbkBig5FileName).string(), table, error)) << error;
    EXPECT_EQ(MakeBig5Code(0xAB, 0xE1), table.Lookup(MakeGbkCode(0xBA, 0xF3)));
    EXPECT_EQ(MakeBig5Code(0xA4, 0xA4), table.Lookup(MakeGbkCode(0xD6, 0xD0)));
    EXPECT_FALSE(table.Lookup(MakeGbkCode(0x81, 0x40)).has_value());
    std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace zlt::datagen
