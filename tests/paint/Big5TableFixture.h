// A small "gbk2b5.bin" with the traditional forms of the texts that the window tests show
// under the Traditional interface; every other character is unmapped. Header-only: include it
// where the engine is linked.
#pragma once

#include <string>
#include <vector>

#include "../common/TempFolder.h"
#include "DictTop.h"
#include "GbkBig5Table.h"

inline const std::vector<GbkBig5Mapping>& Big5FixtureMappings() {
    static const std::vector<GbkBig5Mapping> mappings = {
        {MakeGbkCode(0xD6, 0xD0), MakeBig5Code(0xA4, 0xA4)},  // 中
        {MakeGbkCode(0xB9, 0xFA), MakeBig5Code(0xB0, 0xEA)},  // 国 -> 國
        {MakeGbkCode(0xD2, 0xC6), MakeBig5Code(0xB2, 0xBE)},  // 移
        {MakeGbkCode(0xB6, 0xAF), MakeBig5Code(0xB0, 0xCA)},  // 动 -> 動
        {MakeGbkCode(0xB9, 0xA4), MakeBig5Code(0xA4, 0x75)},  // 工
        {MakeGbkCode(0xBE, 0xDF), MakeBig5Code(0xA8, 0xE3)},  // 具
        {MakeGbkCode(0xC0, 0xB8), MakeBig5Code(0xC4, 0xE6)},  // 栏 -> 欄
        {MakeGbkCode(0xB9, 0xD8), MakeBig5Code(0xC3, 0xF6)},  // 关 -> 關
        {MakeGbkCode(0xB1, 0xD5), MakeBig5Code(0xB3, 0xAC)},  // 闭 -> 閉
        {MakeGbkCode(0xD4, 0xF3), MakeBig5Code(0xBF, 0x41)},  // 泽 -> 澤
        {MakeGbkCode(0xCB, 0xFE), MakeBig5Code(0xB6, 0xF0)},  // 塔
        {MakeGbkCode(0xCA, 0xE4), MakeBig5Code(0xBF, 0xE9)},  // 输 -> 輸
        {MakeGbkCode(0xC8, 0xEB), MakeBig5Code(0xA4, 0x4A)},  // 入
        {MakeGbkCode(0xB7, 0xA8), MakeBig5Code(0xAA, 0x6B)},  // 法
        {MakeGbkCode(0xB7, 0xB1), MakeBig5Code(0xC1, 0x63)},  // 繁
        {MakeGbkCode(0xCC, 0xE5), MakeBig5Code(0xC5, 0xE9)},  // 体 -> 體
        {MakeGbkCode(0xCE, 0xC4), MakeBig5Code(0xA4, 0xE5)},  // 文
    };
    return mappings;
}

// Writes the table as "gbk2b5.bin" into the folder; false with the reason in `error`.
inline bool WriteBig5TableFixture(const TempFolder& folder, std::string& error) {
    return SaveGbkBig5TableFile(folder.File(kGbkBig5FileName), Big5FixtureMappings(), error);
}

// The fixture written into a folder and loaded by the character data, as the server's start-up
// loads the data folder's table into the process-wide converter; released again at the end.
class LoadedBig5Fixture {
  public:
    explicit LoadedBig5Fixture(const TempFolder& folder) {
        m_isWritten = WriteBig5TableFixture(folder, m_error);
        m_characterData.Release();  // another test may have left the data marked loaded
        m_characterData.SetDataFolder(folder.Folder().c_str());
        m_characterData.Init();
    }
    ~LoadedBig5Fixture() { m_characterData.Release(); }
    LoadedBig5Fixture(const LoadedBig5Fixture&) = delete;
    LoadedBig5Fixture& operator=(const LoadedBig5Fixture&) = delete;

    bool IsWritten() const { return m_isWritten; }
    const std::string& Error() const { return m_error; }

  private:
    CDictTop m_characterData;
    bool m_isWritten = false;
    std::string m_error;
};
