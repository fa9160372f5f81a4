// How often strings of Han characters occur in technical writing: the simplified-Chinese
// interface texts and manuals of programs (translation catalogues, language packs, help
// pages). A word's count there says how much it matters to someone writing about software,
// documents and settings, which a news and chat corpus underrates (清除, 退出, 页面设置).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zlt::datagen {

// Strings counted are 2 to this many characters long.
inline constexpr std::size_t kMaxTechnicalTermChars = 4;

struct TechnicalCount {
    std::uint32_t occurrences = 0;
    std::uint32_t files = 0;     // files holding the string at least once
    std::uint32_t lastFile = 0;  // the last file counted, plus one
};

// What a file holds: interface texts, whose short messages are labels (menu items, buttons,
// settings), or running text (help pages), whose pieces between markup are not.
enum class TechnicalFileKind : std::uint8_t { kInterface, kManual };

class TechnicalTextCounts {
public:
    // Counts the runs of Han characters of one text (UTF-8; any other character or a
    // malformed byte ends a run) as file number `file` (counted from 0, in increasing order).
    void AddText(std::string_view text, std::uint32_t file, TechnicalFileKind kind);

    // Occurrences of `text` anywhere inside a run, and as a label: the only run of Han
    // characters of an interface message (a text between quotes, markup, line ends or an
    // equals sign) that holds no other letter or digit than an accelerator key's. Zero counts
    // when never met or not 2 to kMaxTechnicalTermChars characters long.
    TechnicalCount Inside(std::u32string_view text) const;
    TechnicalCount Label(std::u32string_view text) const;

    // For each of `texts`, the largest share, in percent, of its occurrences that one and the
    // same Han character precedes or follows: near 100 for a piece of a longer word
    // (制表 of 制表符), low for a word met in many contexts. 0 for a text never met.
    std::vector<std::uint32_t> NeighbourDominance(const std::vector<std::u32string>& texts) const;

    // Calls visit(text, inside) for every string met inside a run at least `minOccurrences`
    // times.
    template <typename Visit>
    void ForEachString(std::uint32_t minOccurrences, Visit visit) const {
        for (const auto& [key, count] : m_inside) {
            if (count.occurrences >= minOccurrences)
                visit(Unpack(key), count);
        }
    }
    std::size_t Size() const { return m_inside.size(); }

private:
    // A string of at most four BMP characters packed 16 bits each, first character highest.
    static bool Pack(std::u32string_view text, std::uint64_t* key);
    static std::u32string Unpack(std::uint64_t key);
    static TechnicalCount Find(const std::unordered_map<std::uint64_t, TechnicalCount>& counts,
                               std::u32string_view text);
    static void Count(std::uint64_t key, std::uint32_t file,
                      std::unordered_map<std::uint64_t, TechnicalCount>* counts);
    void AddRun(std::u32string_view run, std::uint32_t file);

    std::unordered_map<std::uint64_t, TechnicalCount> m_inside;
    std::unordered_map<std::uint64_t, TechnicalCount> m_labels;
    std::u32string m_runs;  // every run met, each followed by a 0
};

// Counts every text file (catalogues, language-pack and help files by their name's ending)
// under `folder`, in sorted path order. False with a reason when the folder is missing or
// holds no such file; `files` receives the number of files read.
bool ReadTechnicalTexts(const std::string& folder, TechnicalTextCounts* counts,
                        std::size_t* files, std::string* error);

}  // namespace zlt::datagen
