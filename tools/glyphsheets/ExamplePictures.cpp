/*
 * Turns a lesson example, found by its picture id, into an image: either the candidate pane, with
 * the example's shown text split into candidates, or a row of key caps, an arrow and a framed box
 * holding the entered text. Key strings are split on whitespace, and each token becomes a cap:
 * named keys come from a table, modifier tokens get a spelled-out prefix, and runs of typed
 * letters merge into one cap. Example text is GBK, so it passes through GbkTextToUtf8 before the
 * font draws it.
 */
#include "ExamplePictures.h"

#include <sstream>
#include <vector>

#include "GbkToUnicode.h"
#include "LessonExamples.h"
#include "PaneDrawing.h"

namespace glyphsheets {
namespace {

constexpr int kResultText = 20;
constexpr int kResultHeight = 40;
constexpr int kCapHeight = 26;
constexpr int kArrowWidth = 30;
constexpr int kSpacing = 8;

struct KeyName {
    const char* token;
    const char* cap;
};
// Tokens are matched whole and case-sensitively; a token not listed here and not of modifier form
// is shown as it is written.
constexpr KeyName kKeyNames[] = {
    {"Space", "Space"}, {"Caps", "Caps Lock"}, {"LShift", "Shift (left)"},
    {"RShift", "Shift (right)"}, {"Left", "\u2190"}, {"Right", "\u2192"},
    {"Back", "Backspace"}, {"Esc", "Esc"}, {"Enter", "Enter"}, {"Tab", "Tab"},
};

std::string CapOfToken(const std::string& token) {
    for (const KeyName& name : kKeyNames) {
        if (token == name.token) {
            return name.cap;
        }
    }
    // A token such as "C+x" becomes "Ctrl+X" and "S+Tab" becomes "Shift+Tab"; any first letter
    // other than C or S gives "Alt+", and only a lone lowercase letter after the plus is raised to
    // upper case.
    if (token.size() > 2 && token[1] == '+') {
        const std::string key = token.substr(2);
        const std::string upper = key.size() == 1 && key[0] >= 'a' && key[0] <= 'z'
                                      ? std::string(1, static_cast<char>(key[0] - 'a' + 'A'))
                                      : key;
        const char* modifier = token[0] == 'C' ? "Ctrl+" : token[0] == 'S' ? "Shift+" : "Alt+";
        return modifier + upper;
    }
    return token;
}

// The apostrophe counts as typed so that a syllable divider stays inside the pinyin cap.
bool IsTypedLetter(const std::string& token) {
    return token.size() == 1 && ((token[0] >= 'a' && token[0] <= 'z') || token[0] == '\'');
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Stream extraction skips any run of whitespace, so doubled spaces never yield empty words.
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

const tutorial::LessonExample* FindExample(int id) {
    for (const tutorial::LessonExample& example : tutorial::LessonExamples()) {
        if (example.pictureId == id) {
            return &example;
        }
    }
    return nullptr;
}

// The keys as caps, an arrow, and the entered text in a box like the application's.
RgbImage PaintResult(FontRenderer* font, const std::vector<std::string>& caps,
                     const std::string& text) {
    // The width is summed first with the same spacing the drawing pass uses below, so the image
    // fits the caps, the arrow and the text box exactly.
    int width = kSpacing;
    for (const std::string& cap : caps) {
        width += KeyCapWidth(font, cap) + kSpacing;
    }
    const int textWidth = font->MeasureText(kResultText, text) + 2 * kSpacing;
    width += kArrowWidth + kSpacing + textWidth + kSpacing;
    RgbImage image(width, kResultHeight + 4, kPage);
    int x = kSpacing;
    const int capY = (kResultHeight - kCapHeight) / 2;
    for (const std::string& cap : caps) {
        x += PaintKeyCap(&image, font, x, capY, kCapHeight, cap, kKeyFace) + kSpacing;
    }
    PaintArrow(&image, x, capY + 4, kArrowWidth, kCapHeight - 8, true, kAccent);
    x += kArrowWidth + kSpacing;
    image.FillRect(x, 2, textWidth, kResultHeight, kWhite);
    image.FrameRect(x, 2, textWidth, kResultHeight, kFrame);
    // The y passed is the baseline: half the box height plus seven pixels puts a 20-pixel glyph
    // roughly in the middle.
    font->DrawText(&image, x + kSpacing, 2 + kResultHeight / 2 + 7, kResultText, text, kInk);
    return image;
}

}  // namespace

std::string GbkTextToUtf8(const char* gbk) {
    static GbkToUnicode converter;
    std::string utf8;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(gbk); *p != 0; ++p) {
        if (*p < 0x80) {
            utf8 += static_cast<char>(*p);
            continue;
        }
        // Two-byte codes are read as lead byte then trail byte; stopping here keeps the trail read
        // from passing the terminating NUL.
        if (p[1] == 0) {
            break;  // a lead byte cut off from its trail byte
        }
        const char32_t ch = converter.Convert(static_cast<uint16_t>(p[0] << 8 | p[1]));
        ++p;
        if (ch == 0) {
            continue;
        }
        // Code points below 0x800 take two UTF-8 bytes and the rest take three; for example 0x4E2D
        // gives 0xE4, 0xB8 and 0xAD.
        if (ch < 0x800) {
            utf8 += static_cast<char>(0xC0 | ch >> 6);
        } else {
            utf8 += static_cast<char>(0xE0 | ch >> 12);
            utf8 += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return utf8;
}

std::vector<std::string> ExampleKeyCaps(const std::string& keys) {
    std::vector<std::string> caps;
    bool inTyped = false;
    // For "n i Space h" the caps are "ni", "Space" and "h": a letter after a non-letter token
    // starts a new cap, and single letters keep their lower case because CapOfToken returns them
    // unchanged.
    for (const std::string& token : SplitWords(keys)) {
        const bool typed = IsTypedLetter(token);
        if (typed && inTyped) {
            caps.back() += token;
        } else {
            caps.push_back(CapOfToken(token));
        }
        inTyped = typed;
    }
    return caps;
}

std::unique_ptr<RgbImage> PaintExamplePicture(int id, FontRenderer* font) {
    const tutorial::LessonExample* example = FindExample(id);
    if (example == nullptr) {
        return nullptr;
    }
    // A pane picture shows the pane's own typed text when the example gives one, and otherwise the
    // raw key string.
    if (example->shown != nullptr) {
        PaneContent pane;
        pane.typed = example->pane != nullptr ? example->pane : example->keys;
        pane.candidates = SplitWords(GbkTextToUtf8(example->shown));
        return std::make_unique<RgbImage>(PaintPane(font, pane));
    }
    return std::make_unique<RgbImage>(
        PaintResult(font, ExampleKeyCaps(example->keys), GbkTextToUtf8(example->text)));
}

}  // namespace glyphsheets
