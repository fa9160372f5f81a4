// The page set of the current language and its chapter index.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "LessonPages.h"

namespace tutorial {

constexpr int kChapterSlots = 512;

class PageSet {
public:
    // Makes the pages of the language current and rebuilds the chapter index (SelectPageSet).
    void Select(bool chinese);

    bool IsChinese() const { return m_chinese; }
    std::span<TutorialPage> Pages() const { return m_pages; }
    int Count() const { return static_cast<int>(m_pages.size()); }
    bool Contains(int page) const { return page >= 0 && page < Count(); }

    // The page number where the chapter of `pageId` starts; 0 for a chapter without pages.
    int ChapterStart(int pageId) const;

private:
    bool m_chinese = false;
    std::span<TutorialPage> m_pages;
    std::array<uint16_t, kChapterSlots> m_chapterIndex{};
};

}  // namespace tutorial
