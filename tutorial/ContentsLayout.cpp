// An entry's hit rectangle runs from its bullet to the end of its title frame.
#include "ContentsLayout.h"

namespace tutorial {
namespace {

constexpr int kHitTop = 6;        // above the bullet's y
constexpr int kHitExtraWidth = 25;
constexpr int kHitBottomTrim = 3;

}  // namespace

ContentsOrigin ContentsEntryOrigin(int index) {
    const bool left = index < kContentsRowsPerColumn;
    const int row = left ? index : index - kContentsRowsPerColumn;
    return {left ? kContentsLeftX : kContentsRightX, kContentsFirstY + row * kContentsRowStep};
}

int HitTestContents(const PageSet& pages, int x, int y, const TitleMeasure& measure) {
    const std::span<const ContentsEntry> entries = ContentsList(pages.IsChinese());
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const ContentsOrigin origin = ContentsEntryOrigin(i);
        const TextExtent title = measure(entries[i].title);
        const bool inside = x >= origin.x && x < origin.x + title.width + kHitExtraWidth &&
                            y >= origin.y - kHitTop && y < origin.y + title.height - kHitBottomTrim;
        if (inside) {
            return pages.ChapterStart(entries[i].pageId);
        }
    }
    return 0;
}

}  // namespace tutorial
