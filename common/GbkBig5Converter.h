// Simplified GBK characters to their traditional Big5 codes: a table lookup with a few
// context rules in front of it for characters whose traditional form depends on the
// neighbouring characters.
#pragma once

#include <optional>
#include <string>

#include "GbkBig5Table.h"
#include "GbkCharForms.h"

// What drawing shows for a character without a Big5 form: □.
constexpr Big5Code kBig5Unmapped = MakeBig5Code(0xA1, 0xBC);

// The characters around the one being converted, GBK codes; GbkCode{} where there is none.
struct Big5Neighbours {
    GbkCode prev1{};  // the character just before
    GbkCode prev2{};  // the one before that
    GbkCode next1{};  // the character just after
    GbkCode next2{};  // the one after that
};

// The result keeps "no Big5 form" apart from a real character: code holds the □ mark
// then, which is also a real Big5 character, so only isMapped tells them apart.
struct Big5Conversion {
    Big5Code code;
    bool isMapped;
};

// The Big5 code that the context rules give, or nothing when they leave it to the table.
std::optional<Big5Code> MapSpecialChar(GbkCode code, const Big5Neighbours& around);

class GbkBig5Converter {
  public:
    // dataFolder ends in a path separator; the table is dataFolder + "gbk2b5.bin".
    explicit GbkBig5Converter(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {}

    // Loads the table unless it is loaded; false, with the reason in LoadError, when the
    // file is missing or is not a whole table (the converter then stays empty).
    bool LoadGbkToBig5();
    // Tells, from the file's size and without reading it, whether the table would load: false,
    // with the reason in LoadError, as LoadGbkToBig5 would give it. The table itself is read
    // at the first conversion.
    bool CheckGbkToBig5();
    void FreeGbkToBig5() { m_table.Clear(); }
    bool IsLoaded() const { return !m_table.IsEmpty(); }
    const std::string& LoadError() const { return m_loadError; }

    // Loads the table first when needed, so a later conversion retries a failed load.
    [[nodiscard]] Big5Conversion GbkToBig5Char(GbkCode code, const Big5Neighbours& around = {});

  private:
    std::string m_dataFolder;
    GbkBig5Table m_table;
    std::string m_loadError;
};
