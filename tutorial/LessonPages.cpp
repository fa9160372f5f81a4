/*
 * Chooses the Chinese or English page table and contents list from one language flag.
 */
#include "LessonPages.h"

namespace tutorial {

std::span<const ContentsEntry> ContentsList(bool chinese) {
    return chinese ? ChineseContents() : EnglishContents();
}

int PageCount(bool chinese) {
    return static_cast<int>((chinese ? ChinesePages() : EnglishPages()).size());
}

}  // namespace tutorial
