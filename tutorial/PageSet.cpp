/*
 * Switches the current page table between the Chinese and English sets and records where each
 * chapter starts, so ChapterStart can turn any page id into a page number.
 */
#include "PageSet.h"

namespace tutorial {

void PageSet::Select(bool chinese) {
    m_chinese = chinese;
    m_pages = chinese ? ChinesePages() : EnglishPages();
    m_chapterIndex.fill(0);
    for (int i = 0; i < Count(); ++i) {
        const int id = m_pages[i].pageId;
        // Only ids that are multiples of 100 start a chapter. A later page with the same id
        // overwrites an earlier one. For example, id 300 at index 12 sets slot 3, so
        // ChapterStart(305) gives 12.
        if (id % 100 == 0 && id / 100 < kChapterSlots) {
            m_chapterIndex[id / 100] = static_cast<uint16_t>(i);
        }
    }
}

int PageSet::ChapterStart(int pageId) const {
    const int chapter = pageId / 100;
    return chapter >= 0 && chapter < kChapterSlots ? m_chapterIndex[chapter] : 0;
}

}  // namespace tutorial
