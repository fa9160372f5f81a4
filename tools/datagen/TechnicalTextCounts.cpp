// Counting Han strings in the technical texts.
#include "TechnicalTextCounts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "DoubleByteCodePage.h"
#include "SourceFile.h"

namespace zlt::datagen {
namespace {

// Single characters are never counted; a counted string has at least two.
constexpr std::size_t kMinCountedChars = 2;
// Each character takes 16 bits of the packed key, and kCharMask isolates one of them. Code points
// above 0xFFFF therefore cannot be packed.
constexpr unsigned kBitsPerChar = 16;
constexpr std::uint64_t kCharMask = 0xFFFF;
// Files that hold interface texts or manual pages: gettext catalogues, configuration
// registries, help pages, language-pack message files.
constexpr std::string_view kTextFileEndings[] = {".mo", ".xcd", ".html", ".ftl", ".properties",
                                                 ".dtd"};
// .html files count as manuals, so they add to the inside counts but never to labels.
constexpr std::string_view kManualFileEnding = ".html";
// Bytes that end an interface message: string and line ends, markup, quotes, key = value.
constexpr std::string_view kMessageEnds{"\0\n\r<>\"=", 7};
// Marks that make the next letter an accelerator key (_File, &File, ~File).
constexpr std::string_view kAcceleratorMarks = "_&~";
constexpr std::uint32_t kPercent = 100;

// The name must be strictly longer than the ending, so a file named just ".mo" is not taken.
bool EndsWith(std::string_view name, std::string_view ending) {
    return name.size() > ending.size() &&
           name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

bool IsTextFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return std::any_of(std::begin(kTextFileEndings), std::end(kTextFileEndings),
                       [&](std::string_view ending) { return EndsWith(name, ending); });
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The Han runs of one interface message, to tell a label from a sentence.
struct Message {
    // Counts the non-empty Han runs in the message. A label needs exactly one.
    std::size_t runs = 0;
    bool otherLetters = false;  // a letter or digit that is no accelerator key
    // The text of the latest run, which becomes the label's key when the message qualifies.
    std::u32string lastRun;
};

// Per text of NeighbourDominance, the characters met before and after it.
struct Neighbours {
    // How often the text was found in m_runs, the divisor of its dominance.
    std::uint32_t occurrences = 0;
    // Counts per neighbouring character. A run's edges add nothing here.
    std::unordered_map<char32_t, std::uint32_t> before;
    std::unordered_map<char32_t, std::uint32_t> after;
};

// Returns 0 for an empty map.
std::uint32_t LargestCount(const std::unordered_map<char32_t, std::uint32_t>& counts) {
    std::uint32_t largest = 0;
    for (const auto& [ch, count] : counts)
        largest = std::max(largest, count);
    return largest;
}

// The code point of a three-byte UTF-8 sequence at `at` (where every BMP Han character
// lies), or 0 when the bytes are anything else.
char32_t ThreeByteCodePointAt(std::string_view text, std::size_t at) {
    // The bounds check comes before any of the three bytes is read.
    if (at + 3 > text.size())
        return 0;
    const auto b0 = static_cast<unsigned char>(text[at]);
    const auto b1 = static_cast<unsigned char>(text[at + 1]);
    const auto b2 = static_cast<unsigned char>(text[at + 2]);
    // The lead byte must be 1110xxxx and both continuation bytes 10xxxxxx.
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80)
        return 0;
    // Example: bytes E4 B8 AD give (0x4 << 12) | (0x38 << 6) | 0x2D = 0x4E2D.
    const char32_t ch = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    // Values below 0x800 fit in two bytes, so a three-byte form of them is rejected.
    return ch >= 0x800 ? ch : 0;  // overlong forms are malformed
}

}  // namespace

// Two characters A and B pack to (A << 16) | B. Lengths outside
// kMinCountedChars..kMaxTechnicalTermChars are refused. Character 0 is refused so that leading
// zero bits always mean "no character" to Unpack.
bool TechnicalTextCounts::Pack(std::u32string_view text, std::uint64_t* key) {
    if (text.size() < kMinCountedChars || text.size() > kMaxTechnicalTermChars)
        return false;
    *key = 0;
    for (char32_t ch : text) {
        if (ch == 0 || ch > kCharMask)
            return false;
        *key = (*key << kBitsPerChar) | ch;
    }
    return true;
}

// Peels off the low 16 bits per step and inserts them at the front, which restores the order. It
// stops when the key reaches zero.
std::u32string TechnicalTextCounts::Unpack(std::uint64_t key) {
    std::u32string text;
    for (; key != 0; key >>= kBitsPerChar)
        text.insert(text.begin(), static_cast<char32_t>(key & kCharMask));
    return text;
}

// lastFile holds file + 1, so a fresh entry (lastFile 0) still counts file 0 as new. `files`
// counts distinct files only because each file's text is added in one go with a new index, as
// ReadTechnicalTexts does.
void TechnicalTextCounts::Count(std::uint64_t key, std::uint32_t file,
                                std::unordered_map<std::uint64_t, TechnicalCount>* counts) {
    TechnicalCount& count = (*counts)[key];
    ++count.occurrences;
    if (count.lastFile != file + 1) {
        ++count.files;
        count.lastFile = file + 1;
    }
}

// Counts every substring of 2 to kMaxTechnicalTermChars characters in m_inside; for run ABC that
// is AB, ABC and BC when the maximum is at least 3. The run is also kept in m_runs, ended by a 0,
// for NeighbourDominance.
void TechnicalTextCounts::AddRun(std::u32string_view run, std::uint32_t file) {
    if (run.empty())
        return;
    m_runs.append(run);
    m_runs.push_back(0);
    std::uint64_t key = 0;
    for (std::size_t start = 0; start + kMinCountedChars <= run.size(); ++start) {
        for (std::size_t length = kMinCountedChars;
             length <= kMaxTechnicalTermChars && start + length <= run.size(); ++length) {
            if (Pack(run.substr(start, length), &key))
                Count(key, file, &m_inside);
        }
    }
}

// Walks the bytes. Han characters extend the current run, and any other byte ends it. The bytes in
// kMessageEnds also close the current message.
void TechnicalTextCounts::AddText(std::string_view text, std::uint32_t file,
                                  TechnicalFileKind kind) {
    std::u32string run;
    Message message;
    // A run always ends before the byte that ended it is looked at, so its run count is already in
    // `message` when that byte closes the message.
    auto endRun = [&] {
        AddRun(run, file);
        if (!run.empty()) {
            ++message.runs;
            message.lastRun = run;
        }
        run.clear();
    };
    auto endMessage = [&] {
        std::uint64_t key = 0;
        // A label needs an interface file, exactly one Han run, no other letters or digits, and a
        // packable length. For example, a Han word followed by "(_S)" counts, because S follows
        // '_', but the same word followed by " 2" does not.
        if (kind == TechnicalFileKind::kInterface && message.runs == 1 && !message.otherLetters &&
            Pack(message.lastRun, &key))
            Count(key, file, &m_labels);
        message = Message{};
    };
    for (std::size_t at = 0; at < text.size();) {
        const char32_t ch = ThreeByteCodePointAt(text, at);
        // Other multi-byte characters are stepped over one byte at a time. None of their bytes is
        // an ASCII letter or a message end, so they only end the run.
        if (ch != 0 && IsHanCharacter(ch)) {
            run.push_back(ch);
            at += 3;
            continue;
        }
        endRun();
        const char byte = text[at];
        if (kMessageEnds.find(byte) != std::string_view::npos)
            endMessage();
        else if (IsAsciiLetterOrDigit(byte) &&
                 (at == 0 || kAcceleratorMarks.find(text[at - 1]) == std::string_view::npos))
            message.otherLetters = true;
        ++at;
    }
    // Flushes the last run and message when the text does not end on a message-end byte.
    endRun();
    endMessage();
}

// Text that Pack refuses gets a zeroed count, the same as text never seen.
TechnicalCount TechnicalTextCounts::Find(
    const std::unordered_map<std::uint64_t, TechnicalCount>& counts, std::u32string_view text) {
    std::uint64_t key = 0;
    if (!Pack(text, &key))
        return {};
    auto found = counts.find(key);
    return found == counts.end() ? TechnicalCount{} : found->second;
}

TechnicalCount TechnicalTextCounts::Inside(std::u32string_view text) const {
    return Find(m_inside, text);
}

TechnicalCount TechnicalTextCounts::Label(std::u32string_view text) const {
    return Find(m_labels, text);
}

// Returns a percentage per text. If a text appears twice, only its first index is filled and the
// later one stays 0, as does any text Pack refuses.
std::vector<std::uint32_t> TechnicalTextCounts::NeighbourDominance(
    const std::vector<std::u32string>& texts) const {
    std::unordered_map<std::uint64_t, std::size_t> indexOf;
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (Pack(texts[i], &key))
            indexOf.emplace(key, i);
    }
    std::vector<Neighbours> neighbours(texts.size());
    const std::u32string_view runs = m_runs;
    // Re-scans every substring of the stored runs the way AddRun counted them, this time across
    // the runs joined by their 0 separators.
    for (std::size_t start = 0; start < runs.size(); ++start) {
        for (std::size_t length = kMinCountedChars;
             length <= kMaxTechnicalTermChars && start + length <= runs.size(); ++length) {
            std::u32string_view piece = runs.substr(start, length);
            // Once a piece reaches a separator, longer pieces would run into the next run, so the
            // inner loop stops.
            if (piece.back() == 0)
                break;
            // A piece starting on a separator begins with character 0, which Pack refuses.
            auto found = Pack(piece, &key) ? indexOf.find(key) : indexOf.end();
            if (found == indexOf.end())
                continue;
            Neighbours& met = neighbours[found->second];
            ++met.occurrences;
            // A piece at the start of a run, or at the very start of m_runs, has no preceding
            // neighbour.
            if (start > 0 && runs[start - 1] != 0)
                ++met.before[runs[start - 1]];
            // The index stays in range because the piece ends before its run's terminating 0.
            if (runs[start + length] != 0)  // every run ends with a 0
                ++met.after[runs[start + length]];
        }
    }
    std::vector<std::uint32_t> dominance(texts.size(), 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Neighbours& met = neighbours[i];
        // Example: with 10 occurrences, one character following 6 of them gives 6 * 100 / 10 = 60.
        // A text with 0 occurrences keeps dominance 0.
        if (met.occurrences != 0)
            dominance[i] = std::max(LargestCount(met.before), LargestCount(met.after)) *
                           kPercent / met.occurrences;
    }
    return dominance;
}

bool ReadTechnicalTexts(const std::string& folder, TechnicalTextCounts* counts,
                        std::size_t* files, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    std::vector<fs::path> paths;
    // With the error_code form, iteration stops at the first error instead of throwing.
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end;
         it.increment(failure)) {
        if (it->is_regular_file() && IsTextFile(it->path()))
            paths.push_back(it->path());
    }
    // A folder that cannot be read and one with no matching file both fail here.
    if (failure || paths.empty()) {
        *error = folder + ": no technical texts (" +
                 (failure ? failure.message() : std::string("no catalogue or help file")) +
                 "; scripts/setup unpacks them)";
        return false;
    }
    // Sorting fixes each file's index regardless of directory order, which keeps the counts and
    // the per-file tracking in Count reproducible.
    std::sort(paths.begin(), paths.end());
    std::string text;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!ReadSourceFile(paths[i].string(), &text, error))
            return false;
        // The ending is checked on the file name only; .html files are treated as manuals.
        const bool manual = EndsWith(paths[i].filename().string(), kManualFileEnding);
        counts->AddText(text, static_cast<std::uint32_t>(i),
                        manual ? TechnicalFileKind::kManual : TechnicalFileKind::kInterface);
    }
    *files = paths.size();
    return true;
}

}  // namespace zlt::datagen
