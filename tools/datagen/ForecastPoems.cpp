// The package ranks every poem by the number of search-engine hits for its title and author.
// One engine's count is swayed by common titles ("句", "春日"), so a poem counts as known by the
// least of its counts across three engines; the package's own three-hundred anthologies are
// always kept. Each verse (a stretch closed by a punctuation mark) becomes a literal part of a
// cyclic rule, closed by that mark; every verse but the last may start a match.
#include "ForecastPoems.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "ForecastRuleParts.h"
#include "SourceFile.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxRuleTextBytes = 255;
constexpr std::size_t kMaxParts = 255;
constexpr std::size_t kMinParts = 2;
constexpr std::size_t kMinTitleChars = 2;
constexpr std::size_t kFileStep = 1000;  // the package splits each collection by thousands
const char* const kHitFields[] = {"baidu", "so360", "google"};
// Titles of fragments and of Buddhist verses, which the ranking favours for their commonness.
constexpr std::u32string_view kFragmentTitleStarts = U"句偈頌颂";

// The closing marks of a verse and the ASCII key the rule stores for each (the engine turns it
// into the full-width mark).
struct VerseMark {
    char32_t mark;
    char key;
};
constexpr VerseMark kVerseMarks[] = {
    {U'，', ','}, {U'。', '.'}, {U'？', '?'}, {U'！', '!'},
    {U'；', ';'}, {U'：', ':'}, {U'、', '\\'},
};

char KeyOfMark(char32_t ch) {
    for (const VerseMark& mark : kVerseMarks) {
        if (mark.mark == ch)
            return mark.key;
    }
    return 0;
}

// True when the text holds only Han characters and verse marks: notes, variant readings in
// brackets and lost characters (□) keep a poem out.
bool IsPlainVerse(const std::string& utf8) {
    std::u32string text;
    if (!DecodeUtf8(utf8, &text) || text.empty())
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char32_t ch) { return IsHanCharacter(ch) || KeyOfMark(ch) != 0; });
}

bool IsEligible(const PoemSource& poem) {
    std::u32string title;
    if (!DecodeUtf8(poem.title, &title))
        return false;
    if (!poem.inAnthology &&
        (title.size() < kMinTitleChars || kFragmentTitleStarts.find(title[0]) != std::u32string_view::npos))
        return false;
    return !poem.paragraphs.empty() &&
           std::all_of(poem.paragraphs.begin(), poem.paragraphs.end(), IsPlainVerse);
}

std::size_t HitsOf(const Json& rank) {
    std::size_t least = SIZE_MAX;
    for (const char* field : kHitFields) {
        const auto found = rank.find(field);
        least = std::min(least, found != rank.end() && found->is_number_unsigned()
                                    ? found->get<std::size_t>()
                                    : std::size_t{0});
    }
    return least;
}

std::string TextField(const Json& record, const char* name) {
    const auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

PoemSource PoemOf(const Json& record, const char* titleField, bool traditional) {
    PoemSource poem;
    poem.author = TextField(record, "author");
    poem.title = TextField(record, titleField);
    poem.traditional = traditional;
    const auto paragraphs = record.find("paragraphs");
    if (paragraphs != record.end() && paragraphs->is_array()) {
        for (const Json& line : *paragraphs) {
            if (line.is_string())
                poem.paragraphs.push_back(line.get<std::string>());
        }
    }
    return poem;
}

bool ReadJson(const std::string& path, Json* json, std::string* error) {
    std::string text;
    if (!ReadSourceFile(path, &text, error))
        return false;
    *json = Json::parse(text, nullptr, false);
    if (json->is_discarded() || !json->is_array()) {
        *error = path + ": not a JSON array";
        return false;
    }
    return true;
}

struct Collection {
    const char* poemFiles;  // printf pattern with the thousand
    const char* rankFiles;
    const char* anthology;
    const char* titleField;
    bool traditional;
    std::size_t byRank;
};

const Collection kCollections[] = {
    {"quantangshi/poet.tang.%zu.json", "rank/poet/poet.tang.rank.%zu.json",
     "quantangshi/唐诗三百首.json", "title", true, kTangPoemsByRank},
    {"songci/ci.song.%zu.json", "rank/ci/ci.song.rank.%zu.json", "songci/宋词三百首.json",
     "rhythmic", false, kSongLyricsByRank},
};

std::string NumberedPath(const std::string& dir, const char* pattern, std::size_t number) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return dir + "/" + name;
}

// Every poem of a collection with its ranking; the anthology marks the poems it holds and
// adds those the collection lacks.
bool ReadCollection(const std::string& dir, const Collection& collection,
                    std::vector<PoemSource>* poems, std::string* error) {
    for (std::size_t number = 0;; number += kFileStep) {
        const std::string path = NumberedPath(dir, collection.poemFiles, number);
        if (!std::filesystem::exists(path))
            break;
        Json records, ranks;
        if (!ReadJson(path, &records, error) ||
            !ReadJson(NumberedPath(dir, collection.rankFiles, number), &ranks, error))
            return false;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!records[i].is_object())
                continue;
            PoemSource poem = PoemOf(records[i], collection.titleField, collection.traditional);
            // The ranking lists the poems in the same order; a record that differs is unranked.
            if (i < ranks.size() && ranks[i].is_object() &&
                TextField(ranks[i], "author") == poem.author &&
                TextField(ranks[i], collection.titleField) == poem.title)
                poem.hits = HitsOf(ranks[i]);
            poems->push_back(std::move(poem));
        }
    }
    if (poems->empty()) {
        *error = NumberedPath(dir, collection.poemFiles, 0) + " is missing";
        return false;
    }
    Json anthology;
    if (!ReadJson(dir + "/" + collection.anthology, &anthology, error))
        return false;
    std::map<std::pair<std::string, std::string>, std::size_t> byName;
    for (std::size_t i = 0; i < poems->size(); ++i)
        byName.emplace(std::pair{(*poems)[i].author, (*poems)[i].title}, i);
    for (const Json& record : anthology) {
        if (!record.is_object())
            continue;
        PoemSource poem = PoemOf(record, collection.titleField, collection.traditional);
        const auto found = byName.find({poem.author, poem.title});
        if (found != byName.end()) {
            (*poems)[found->second].inAnthology = true;
        } else {
            poem.inAnthology = true;
            poems->push_back(std::move(poem));
        }
    }
    return true;
}

// The GBK verses of a paragraph, each with its mark's key; false when a verse is not closed
// by a mark or not writable.
bool SplitVerses(const std::u32string& paragraph, const DoubleByteCodePage& gbk,
                 std::vector<std::pair<std::string, char>>* verses) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const char key = KeyOfMark(paragraph[i]);
        if (key == 0)
            continue;
        std::string text;
        const std::u32string_view verse = std::u32string_view(paragraph).substr(start, i - start);
        if (verse.empty() || !gbk.Encode(verse, &text) || text.size() != verse.size() * 2 ||
            text.size() > kMaxRuleTextBytes)
            return false;
        verses->emplace_back(std::move(text), key);
        start = i + 1;
    }
    return start == paragraph.size();
}

}  // namespace

std::vector<PoemSource> ChoosePoems(std::vector<PoemSource> poems, std::size_t byRank) {
    std::erase_if(poems, [](const PoemSource& poem) { return !IsEligible(poem); });
    std::stable_sort(poems.begin(), poems.end(), [](const PoemSource& a, const PoemSource& b) {
        return a.hits > b.hits;
    });
    std::vector<PoemSource> chosen;
    for (std::size_t rank = 0; rank < poems.size(); ++rank) {
        if (rank < byRank || poems[rank].inAnthology)
            chosen.push_back(std::move(poems[rank]));
    }
    return chosen;
}

void AddPoemRules(const std::vector<PoemSource>& poems, const ScriptConverter& toSimplified,
                  const DoubleByteCodePage& gbk, ForecastFileContent* content,
                  PoemCounts* counts) {
    ForecastSection& section = content->sections[kSectionPoems];
    RuleIndex index;
    std::set<std::string> seen;
    for (const PoemSource& poem : poems) {
        std::vector<std::pair<std::string, char>> verses;
        bool writable = true;
        for (const std::string& paragraph : poem.paragraphs) {
            std::u32string text;
            writable = writable && DecodeUtf8(paragraph, &text);
            if (poem.traditional)
                text = toSimplified.Convert(text);
            writable = writable && SplitVerses(text, gbk, &verses);
        }
        std::string whole;
        for (const auto& verse : verses)
            whole += verse.first;
        if (!writable || verses.size() < kMinParts || verses.size() > kMaxParts ||
            !seen.insert(whole).second) {
            ++counts->leftOut;
            continue;
        }
        const auto number = static_cast<std::uint32_t>(section.rules.GetSize());
        ForecastRuleNode* rule = section.rules.AddNew();
        rule->type = kRuleCyclic;
        rule->flags = kRuleTurnable;
        for (std::size_t i = 0; i < verses.size(); ++i) {
            const char endChars[] = {verses[i].second, 0};
            AddLiteral(rule->children, verses[i].first, endChars);
            if (i + 1 < verses.size())
                IndexRule(index, FirstCharKey(verses[i].first), number);
        }
        ++counts->poems;
        counts->lines += verses.size();
    }
    StoreIndex(index, section);
}

bool ReadWellKnownPoems(const std::string& packageDir, std::vector<PoemSource>* poems,
                        std::string* error) {
    for (const Collection& collection : kCollections) {
        std::vector<PoemSource> all;
        if (!ReadCollection(packageDir, collection, &all, error))
            return false;
        std::vector<PoemSource> chosen = ChoosePoems(std::move(all), collection.byRank);
        poems->insert(poems->end(), std::make_move_iterator(chosen.begin()),
                      std::make_move_iterator(chosen.end()));
    }
    std::stable_sort(poems->begin(), poems->end(), [](const PoemSource& a, const PoemSource& b) {
        return a.hits > b.hits;
    });
    return true;
}

}  // namespace zlt::datagen
