// Each character's parts come from its decomposition line with every unencoded component
// replaced by that component's own parts, so that the files hold only texts the engine can
// show. The engine expands components through both maps without a depth limit, so the graph
// of components is checked for cycles and a component on one is made basic.
#include "CharPartsData.h"

#include <algorithm>
#include <map>
#include <set>

#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

// Unencoded components nest a few levels; deeper chains are damage or a cycle among ids.
constexpr int kMaxFlattenDepth = 12;
constexpr std::size_t kMinParts = 2;
constexpr char32_t kHandRadical = U'\u2E98';  // ⺘
constexpr char32_t kFootRadical = U'\u2ECA';  // ⻊
constexpr char kHandRadicalCode[] = "\xFE\x61";
constexpr char kFootRadicalCode[] = "\xFE\x84";
constexpr std::uint16_t kFirstDoubleByteCode = 0x8140;
constexpr char kFirstStrokeDigit = '1';

using Components = std::vector<std::string>;  // GBK texts of one character each

struct Component {
    char32_t ch = 0;
    Components parts;  // empty: basic
};

// The GBK text of a single-character component, or empty when GBK has no code for it.
std::string ComponentCode(const std::string& utf8, const DoubleByteCodePage& gbk, char32_t* ch) {
    std::u32string text;
    if (!DecodeUtf8(utf8, &text) || text.size() != 1)
        return {};
    *ch = text[0];
    if (text[0] == kHandRadical)
        return kHandRadicalCode;
    if (text[0] == kFootRadical)
        return kFootRadicalCode;
    const std::uint16_t code = gbk.CodeOf(text[0]);
    if (code < kFirstDoubleByteCode)
        return {};
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

class PartsResolver {
  public:
    PartsResolver(const DecompositionList& list, const DoubleByteCodePage& gbk)
        : m_list(list), m_gbk(gbk) {}

    // The GBK components of a part: itself when GBK writes it, else its own parts. False when
    // some piece has no GBK form at any depth.
    bool Flatten(const std::string& part, int depth, Components* out) const {
        char32_t ch = 0;
        std::string code = ComponentCode(part, m_gbk, &ch);
        if (!code.empty()) {
            out->push_back(std::move(code));
            return true;
        }
        const auto found = m_list.find(part);
        if (depth >= kMaxFlattenDepth || found == m_list.end() || found->second.empty() ||
            (found->second.size() == 1 && found->second[0] == part))
            return false;
        for (const std::string& piece : found->second) {
            if (!Flatten(piece, depth + 1, out))
                return false;
        }
        return true;
    }

    // The components of a GBK character's line; empty when it is basic.
    Components Decompose(const std::string& key, const std::string& code) const {
        Components parts;
        for (const std::string& part : m_list.at(key)) {
            if (!Flatten(part, 0, &parts))
                return {};
        }
        if (parts.size() < kMinParts || std::find(parts.begin(), parts.end(), code) != parts.end())
            return {};
        return parts;
    }

  private:
    const DecompositionList& m_list;
    const DoubleByteCodePage& m_gbk;
};

std::string Joined(const Components& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += part;
    return text;
}

std::string StrokeDigits(const StrokeSequence& strokes) {
    std::string digits;
    for (std::uint8_t stroke : strokes)
        digits += static_cast<char>(kFirstStrokeDigit + stroke);
    return digits;
}

// Makes basic every component whose parts lead back to itself.
std::size_t BreakCycles(std::map<std::string, Component>& components) {
    enum class Mark { kNew, kOnPath, kDone };
    std::map<std::string, Mark> marks;
    std::size_t broken = 0;
    // Iterative depth-first walk: a frame is a component and the index of its next part.
    for (auto& [root, unused] : components) {
        if (marks[root] != Mark::kNew)
            continue;
        std::vector<std::pair<std::string, std::size_t>> path = {{root, 0}};
        marks[root] = Mark::kOnPath;
        while (!path.empty()) {
            auto& [code, next] = path.back();
            Components& parts = components[code].parts;
            if (next == parts.size()) {
                marks[code] = Mark::kDone;
                path.pop_back();
                continue;
            }
            const std::string part = parts[next++];
            const Mark mark = marks[part];
            if (mark == Mark::kOnPath) {
                parts.clear();
                ++broken;
                marks[code] = Mark::kDone;
                path.pop_back();
            } else if (mark == Mark::kNew && components.count(part) > 0) {
                marks[part] = Mark::kOnPath;
                path.push_back({part, 0});
            }
        }
    }
    return broken;
}

// The character of a double-byte GBK text; 0 when the code page has none.
char32_t CharOf(const std::string& code, const DoubleByteCodePage& gbk) {
    const std::uint16_t value = static_cast<std::uint16_t>(
        static_cast<unsigned char>(code[0]) << 8 | static_cast<unsigned char>(code[1]));
    const std::vector<DoubleByteChar>& chars = gbk.Chars();
    const auto found = std::lower_bound(
        chars.begin(), chars.end(), value,
        [](const DoubleByteChar& entry, std::uint16_t wanted) { return entry.code < wanted; });
    return found != chars.end() && found->code == value ? found->ch : 0;
}

}  // namespace

DecompositionList ReadDecompositionList(std::string_view text, CharPartsReport* report) {
    DecompositionList list;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        ++report->lines;
        const std::size_t colon = line.find(':', 1);
        const std::size_t open = colon == std::string_view::npos ? colon : line.find('(', colon);
        if (open == std::string_view::npos || line.back() != ')') {
            ++report->malformedLines;
            continue;
        }
        std::vector<std::string> parts;
        std::string_view inside = line.substr(open + 1, line.size() - open - 2);
        while (!inside.empty()) {
            const std::size_t comma = inside.find(',');
            if (comma != 0)
                parts.emplace_back(inside.substr(0, comma));
            inside = comma == std::string_view::npos ? std::string_view() : inside.substr(comma + 1);
        }
        list.emplace(std::string(line.substr(0, colon)), std::move(parts));
    }
    return list;
}

CharPartsTables BuildCharParts(const DecompositionList& list, const DoubleByteCodePage& gbk,
                               const std::unordered_map<char32_t, StrokeSequence>& strokes,
                               CharPartsReport* report) {
    const PartsResolver resolver(list, gbk);
    std::map<std::string, Component> components;  // by GBK code: the files' order
    for (const auto& [key, unused] : list) {
        char32_t ch = 0;
        const std::string code = ComponentCode(key, gbk, &ch);
        if (!code.empty())
            components[code] = {ch, resolver.Decompose(key, code)};
    }
    report->cyclesBroken = BreakCycles(components);

    CharPartsTables tables;
    std::set<std::string> used;
    for (const auto& [code, component] : components) {
        if (component.parts.empty() || !IsHanCharacter(component.ch))
            continue;
        tables.parts.push_back({code, Joined(component.parts)});
        used.insert(component.parts.begin(), component.parts.end());
    }
    // Every component reachable from the characters' parts gets a base entry.
    std::vector<std::string> pending(used.begin(), used.end());
    while (!pending.empty()) {
        const std::string code = pending.back();
        pending.pop_back();
        const auto found = components.find(code);
        if (found == components.end())
            continue;
        for (const std::string& part : found->second.parts) {
            if (used.insert(part).second)
                pending.push_back(part);
        }
    }
    for (const std::string& code : used) {
        const auto found = components.find(code);
        if (found != components.end() && !found->second.parts.empty()) {
            tables.base.push_back({code, Joined(found->second.parts)});
            continue;
        }
        const char32_t ch = found != components.end() ? found->second.ch : CharOf(code, gbk);
        const auto stroked = strokes.find(ch);
        if (stroked != strokes.end() && !stroked->second.empty()) {
            tables.base.push_back({code, StrokeDigits(stroked->second)});
            ++report->componentsAsStrokes;
        }
    }
    report->characters = tables.parts.size();
    report->components = tables.base.size();
    return tables;
}

}  // namespace zlt::datagen
