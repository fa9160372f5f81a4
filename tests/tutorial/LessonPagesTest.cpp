// The compiled lesson tables: page order, picture ids, texts, contents and chapter index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ContentsLayout.h"
#include "LessonExamples.h"
#include "LessonPages.h"
#include "PageSet.h"
#include "PictureIds.h"
#include "ShowTexts.h"

namespace {

using namespace tutorial;

// Keeps the table order, so comparing with ExpectedIds checks the sequence of pages and not just
// which ids are present.
std::vector<int> Ids(std::span<TutorialPage> pages) {
    std::vector<int> ids;
    for (const TutorialPage& page : pages) {
        ids.push_back(page.pageId);
    }
    return ids;
}

// English gets 25 ids and then 26 more, 51 in all. The Chinese set inserts 1105 right after 1104,
// giving 52, so every later Chinese page sits one index further on. Chapter 1000 is listed last,
// after 2600.
std::vector<int> ExpectedIds(bool chinese) {
    std::vector<int> ids = {100, 101, 200, 300, 400, 401, 500, 501, 600, 601, 602, 603, 700, 701,
                            800, 801, 802, 803, 804, 900, 1100, 1101, 1102, 1103, 1104};
    if (chinese) {
        ids.push_back(1105);
    }
    for (int id : {1400, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1408, 1500, 1501, 1502, 1600,
                   1601, 1900, 2200, 2300, 2400, 2401, 2500, 2501, 2600, 2601, 2602, 1000, 1001}) {
        ids.push_back(id);
    }
    return ids;
}

// One row per page set: count is what PageCount must report, and it matches the length ExpectedIds
// builds for that language.
struct LanguageCase {
    const char* name;
    bool chinese;
    int count;
};
const LanguageCase kLanguages[] = {{"English", false, 51}, {"Chinese", true, 52}};

TEST(LessonPages, PageIdsComeInTheirTableOrder) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.name);
        const auto pages = c.chinese ? ChinesePages() : EnglishPages();
        EXPECT_EQ(c.count, PageCount(c.chinese));
        EXPECT_EQ(ExpectedIds(c.chinese), Ids(pages));
        // Within a chapter ids ascend, and each chapter begins with its id divisible by 100.
        for (size_t i = 1; i < pages.size(); ++i) {
            const int id = pages[i].pageId, before = pages[i - 1].pageId;
            // The chapter is id / 100: 1104 followed by 1105 must be exactly one more, while 2602
            // followed by 1000 changes chapter and only needs 1000 % 100 == 0, so chapters may
            // come out of numeric order.
            if (id / 100 == before / 100) {
                EXPECT_EQ(before + 1, id);
            } else {
                EXPECT_EQ(0, id % 100) << id;
            }
        }
    }
}

TEST(LessonPages, PicturesExistAndListsEndAtTheFirstZero) {
    // All picture ids compiled into the program; a page naming any other id fails.
    const std::set<int> shipped(std::begin(kPictureIds), std::end(kPictureIds));
    for (const LanguageCase& c : kLanguages) {
        for (const TutorialPage& page : c.chinese ? ChinesePages() : EnglishPages()) {
            SCOPED_TRACE(testing::Message() << c.name << " page " << page.pageId);
            int count = 0;
            bool ended = false;
            // A zero id ends the list. The loop continues past it rather than breaking, so any
            // nonzero id after the first zero is caught; only ids before it count toward the limit
            // of five.
            for (const PagePicture& picture : page.pictures) {
                if (picture.id == 0) {
                    ended = true;
                    continue;
                }
                EXPECT_FALSE(ended) << "picture after the end of the list";
                EXPECT_TRUE(shipped.count(picture.id)) << picture.id;
                ++count;
            }
            EXPECT_LE(count, 5);
        }
    }
}

// Linear search of one language's table. Returns nullptr when no page has the id, which the caller
// turns into a fatal assertion.
const TutorialPage* FindPage(std::span<TutorialPage> pages, int pageId) {
    for (const TutorialPage& page : pages) {
        if (page.pageId == pageId) {
            return &page;
        }
    }
    return nullptr;
}

// True when any non-null text block of the page contains quoted as a byte substring; null text
// pointers are unused block slots and are skipped.
bool PageQuotes(const TutorialPage& page, const char* quoted) {
    for (const PageText& block : page.texts) {
        if (block.text != nullptr && std::strstr(block.text, quoted) != nullptr) {
            return true;
        }
    }
    return false;
}

// Scans every picture slot, including those after a zero terminator; the only caller here never
// passes 0, which would match the terminator itself.
bool PageShows(const TutorialPage& page, int pictureId) {
    for (const PagePicture& picture : page.pictures) {
        if (picture.id == pictureId) {
            return true;
        }
    }
    return false;
}

// The examples are typed through the engine elsewhere; here each must stand on its page in
// both languages: its keys quoted in the text and its picture among the page's pictures.
TEST(LessonPages, EveryExampleIsQuotedAndPicturedOnItsPage) {
    for (const LanguageCase& c : kLanguages) {
        for (const LessonExample& example : LessonExamples()) {
            SCOPED_TRACE(testing::Message() << c.name << " page " << example.pageId << ": "
                                            << example.keys);
            // The example table is shared by both languages, so each example's page id must exist
            // in each set; a failed ASSERT ends the test rather than dereferencing null.
            const TutorialPage* page =
                FindPage(c.chinese ? ChinesePages() : EnglishPages(), example.pageId);
            ASSERT_NE(nullptr, page);
            // A null quote or a zero picture id means the example has nothing of that kind to
            // check.
            if (example.quoted != nullptr) {
                EXPECT_TRUE(PageQuotes(*page, example.quoted)) << example.quoted;
            }
            if (example.pictureId != 0) {
                EXPECT_TRUE(PageShows(*page, example.pictureId)) << example.pictureId;
            }
        }
    }
}

// Every picture the program carries is shown: on a page of each language, or (the bullet and
// the Chinese contents mark) on the contents page.
TEST(LessonPages, EveryShippedPictureIsShownInBothLanguages) {
    for (const LanguageCase& c : kLanguages) {
        // The bullet is counted as shown in both languages, and the contents mark in Chinese,
        // because the contents page draws them rather than a page listing them among its pictures.
        std::set<int> shown = {kPictureBullet};
        if (c.chinese) {
            shown.insert(kPictureContentsMark);
        }
        for (const TutorialPage& page : c.chinese ? ChinesePages() : EnglishPages()) {
            for (const PagePicture& picture : page.pictures) {
                shown.insert(picture.id);
            }
        }
        // Exempt are the other language's pictures: its title banner and its side of each
        // captioned pair.
        std::set<int> otherLanguages = {c.chinese ? kPictureTitleEnglish : kPictureTitleChinese};
        for (const CaptionedPicture& captioned : kCaptionedPictures) {
            otherLanguages.insert(c.chinese ? captioned.english : captioned.chinese);
        }
        for (int id : kPictureIds) {
            // The contents mark is required only of the Chinese set.
            const bool chineseOnly = id == kPictureContentsMark;
            if (otherLanguages.count(id) == 0 && !(chineseOnly && !c.chinese)) {
                EXPECT_TRUE(shown.count(id)) << c.name << " never shows picture " << id;
            }
        }
    }
}

// Captions that say what a key does are in the page set's language: neither set shows the
// other's captioned key pictures.
TEST(LessonPages, KeyCaptionsAreInThePageSetsLanguage) {
    for (const LanguageCase& c : kLanguages) {
        for (const TutorialPage& page : c.chinese ? ChinesePages() : EnglishPages()) {
            for (const PagePicture& picture : page.pictures) {
                for (const CaptionedPicture& captioned : kCaptionedPictures) {
                    // Each picture on each page is compared with the other language's member of
                    // every captioned pair.
                    EXPECT_NE(c.chinese ? captioned.english : captioned.chinese, picture.id)
                        << c.name << " page " << page.pageId;
                }
            }
        }
    }
}

// True when every two-byte character is a GB2312 code that has a glyph cell.
bool OnlySheetCharacters(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 0x80) {
            continue;
        }
        // A lead byte right before the terminator reads the terminating zero as its trail, which
        // is below 0xA1 and fails, so the scan never runs past the string.
        const unsigned lead = p[0], trail = p[1];
        const bool leadOk = (lead >= 0xA1 && lead <= 0xA7) || (lead >= 0xB0 && lead <= 0xF7);
        if (!leadOk || trail < 0xA1 || trail > 0xFE) {
            return false;
        }
        // Skips the trail byte; together with the loop's own ++p the pointer moves two bytes per
        // double-byte character.
        ++p;
    }
    return true;
}

TEST(LessonPages, TextsAreShortGbkWithGlyphsAndStyledByLanguage) {
    // Only these font sizes and these colours are allowed in text blocks; Chinese blocks are
    // further fixed at size 16.
    const std::set<int> englishSizes = {32, 24, 20, 16, 14};
    const std::set<uint32_t> colors = {0xFF5353, 0x376453, 0xCD7418, 0x000000};
    for (const LanguageCase& c : kLanguages) {
        for (const TutorialPage& page : c.chinese ? ChinesePages() : EnglishPages()) {
            SCOPED_TRACE(testing::Message() << c.name << " page " << page.pageId);
            int blocks = 0;
            for (const PageText& block : page.texts) {
                if (block.text == nullptr) {
                    continue;
                }
                ++blocks;
                EXPECT_GT(std::strlen(block.text), 0u);
                // strlen counts bytes, so each two-byte character uses two of the 359 allowed.
                EXPECT_LE(std::strlen(block.text), 359u);
                EXPECT_TRUE(OnlySheetCharacters(block.text)) << block.text;
                EXPECT_TRUE(colors.count(block.color));
                if (c.chinese) {
                    EXPECT_EQ(16, block.fontSize);
                } else {
                    EXPECT_TRUE(englishSizes.count(block.fontSize)) << block.fontSize;
                }
                // A nonzero right margin makes the block wrap at 640 minus that margin, so the
                // block must start left of it: with margin 40, x must be below 600.
                if (block.rightMargin != 0) {
                    EXPECT_LT(block.x, 640 - block.rightMargin);
                }
            }
            EXPECT_LE(blocks, 6);
            // The contents page may carry no text blocks, since its entries come from
            // ContentsList; every other page needs at least one.
            const bool needsText = page.pageId != kContentsPageId;
            EXPECT_TRUE(!needsText || blocks > 0);
        }
    }
}

TEST(LessonPages, TitlePageShowsTheBannerOfItsLanguage) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.name);
        const TutorialPage& title = (c.chinese ? ChinesePages() : EnglishPages())[0];
        EXPECT_EQ(100, title.pageId);
        const int banner = c.chinese ? kPictureTitleChinese : kPictureTitleEnglish;
        const int keys = c.chinese ? kPictureTitleKeysChinese : kPictureTitleKeys;
        // Each row is picture id, x and y for the first three picture slots; an x of 0 is the
        // placement the resource test centres on the 640-pixel page.
        const std::vector<std::vector<int>> want = {{banner, 0, 54}, {142, 0, 167}, {keys, 0, 234}};
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(want[i], (std::vector<int>{title.pictures[i].id, title.pictures[i].x, title.pictures[i].y}));
        }
        EXPECT_EQ(270, title.texts[0].x);
        EXPECT_EQ(320, title.texts[0].y);
        EXPECT_EQ(0x000000u, title.texts[0].color);
        // The contents page sits at index 2 in both languages, right after the two title pages.
        EXPECT_EQ(kContentsPageId, (c.chinese ? ChinesePages() : EnglishPages())[2].pageId);
    }
}

// STREQ compares bytes, so these fail if the literals reach the tables in any encoding other than
// the expected double-byte one.
TEST(LessonPages, TextsAreCompiledAsGbk) {
    EXPECT_STREQ("\xD6\xD0\xCE\xC4", kChineseLabel);  // "Chinese" in GBK
    EXPECT_STREQ("\xC4\xBF\xC2\xBC", kContentsHeadingChinese);
}

TEST(LessonPages, ContentsTitlesFitAndLeadToChapters) {
    struct Case {
        bool chinese;
        size_t entries;
        std::set<int> empty;  // chapters listed without pages
    };
    // English lists 18 contents entries and Chinese 20, two of whose chapters, 1200 and 1300, have
    // no pages.
    for (const Case& c : {Case{false, 18, {}}, Case{true, 20, {1200, 1300}}}) {
        SCOPED_TRACE(c.chinese);
        PageSet pages;
        // ChapterStart answers only for the language Select has chosen.
        pages.Select(c.chinese);
        const auto list = ContentsList(c.chinese);
        EXPECT_EQ(c.entries, list.size());
        for (const ContentsEntry& entry : list) {
            SCOPED_TRACE(entry.pageId);
            EXPECT_GT(std::strlen(entry.title), 0u);
            EXPECT_TRUE(OnlySheetCharacters(entry.title));
            // ChapterStart gives 0 for a chapter without pages; any positive start must index the
            // page that carries the entry's chapter id.
            const int start = pages.ChapterStart(entry.pageId);
            if (c.empty.count(entry.pageId)) {
                EXPECT_EQ(0, start);
            } else {
                ASSERT_GT(start, 0);
                EXPECT_EQ(entry.pageId, pages.Pages()[start].pageId);
            }
        }
    }
}

TEST(PageSet, SelectsTheLanguageAndIndexesChapters) {
    PageSet pages;
    pages.Select(false);
    EXPECT_EQ(51, pages.Count());
    // Indexes follow ExpectedIds: 100, 101, 200, 300, 400 and 401 fill 0 to 5, so 500 is at 6;
    // 1400 at 25 follows the first 25 ids; 1000 at 49 is second to last of 51.
    EXPECT_EQ(6, pages.ChapterStart(500));  // "Word Input"
    EXPECT_EQ(25, pages.ChapterStart(1400));
    EXPECT_EQ(2, pages.ChapterStart(200));
    EXPECT_EQ(49, pages.ChapterStart(1000));  // candidate re-selection comes last
    // Unknown chapters, ids past the index and negative ids all give 0.
    EXPECT_EQ(0, pages.ChapterStart(1200));
    EXPECT_EQ(0, pages.ChapterStart(512 * 100));  // beyond the index
    EXPECT_EQ(0, pages.ChapterStart(-100));
    pages.Select(true);
    EXPECT_EQ(52, pages.Count());
    EXPECT_EQ(26, pages.ChapterStart(1400));  // one page later than in English
    // With 52 pages the valid indexes are 0 to 51.
    EXPECT_FALSE(pages.Contains(52));
    EXPECT_TRUE(pages.Contains(51));
}

TEST(ContentsLayout, PlacesThirteenEntriesPerColumn) {
    // Column one is at x 12, with rows from y 44 every 27 pixels, so entry 12 is at y 368; entry
    // 13 starts the second column at x 332 and y 44.
    EXPECT_EQ(12, ContentsEntryOrigin(0).x);
    EXPECT_EQ(44, ContentsEntryOrigin(0).y);
    EXPECT_EQ(44 + 12 * 27, ContentsEntryOrigin(12).y);
    EXPECT_EQ(332, ContentsEntryOrigin(13).x);
    EXPECT_EQ(44, ContentsEntryOrigin(13).y);
}

TEST(ContentsLayout, HitTestFindsTheEntryUnderThePoint) {
    // Every title 100 x 16: an entry's rectangle is x .. x + 125, y - 6 .. y + 13.
    const TitleMeasure measure = [](const char*) { return TextExtent{100, 16}; };
    struct Case {
        const char* name;
        bool chinese;
        int x, y;
        int want;
    };
    // Traced against the layout: entry 2 at y 98 opens index 6. y 38 is entry 0's top edge and
    // hits, while y 57 is the first row outside it. x 137 is past the 125-pixel frame, and x 300
    // lies between column one's frame end at 137 and column two at 332. In Chinese, rows 5 and 6
    // of column two are entries 18 and 19.
    const Case cases[] = {
        {"Word Input, third entry", false, 20, 44 + 2 * 27, 6},
        {"top edge is inside", false, 12, 44 - 6, 3},
        {"bottom edge is outside", false, 12, 44 + 13, 0},
        {"right of the frame", false, 12 + 125, 44, 0},
        {"second column: Character Divider", false, 340, 44, 41},
        {"Chinese chapter 1300 has no pages", true, 340, 44 + 5 * 27, 0},
        {"Chinese last entry", true, 340, 44 + 6 * 27, 50},
        {"between entries", false, 300, 44, 0},
    };
    PageSet english, chinese;
    english.Select(false);
    chinese.Select(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // HitTestContents returns the page index the entry under the point opens, or 0 for no
        // entry or for a chapter without pages.
        EXPECT_EQ(c.want, HitTestContents(c.chinese ? chinese : english, c.x, c.y, measure));
    }
}

}  // namespace
