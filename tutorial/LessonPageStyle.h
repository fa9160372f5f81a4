// Colours, sizes and block builders the lesson tables share, so that pages look alike.
#pragma once

#include <initializer_list>

#include "LessonPages.h"
#include "PictureIds.h"

namespace tutorial {

constexpr uint32_t kBodyColor = 0xFF5353;     // RGB 83, 83, 255
constexpr uint32_t kChineseHeadingColor = 0x376453;  // RGB 83, 100, 55
constexpr uint32_t kAccentColor = 0xCD7418;   // RGB 24, 116, 205
constexpr uint32_t kBlack = 0x000000;

constexpr int kTitleSize = 32;
constexpr int kHeadingSize = 24;
constexpr int kBodySize = 16;
constexpr int kBodyX = 60;
constexpr int kBodyMargin = 70;
constexpr int kBulletX = 42;

// The title page: banner, sample pane and key caps, with a short line below them.
constexpr TutorialPage TitlePage(int bannerId, int keysId, const char* line) {
    return {100,
            {{bannerId, 0, 54}, {kPictureTitlePane, 0, 167}, {keysId, 0, 234}},
            {{270, 320, 0, kBlack, kBodySize, line}}};
}

constexpr TutorialPage ContentsPage() {
    return {kContentsPageId, {}, {}};
}

// A body paragraph starting at y, with its bullet picture beside the first line.
constexpr PageText Paragraph(int y, const char* text) {
    return {kBodyX, y, kBodyMargin, kBodyColor, kBodySize, text};
}

constexpr PagePicture BulletAt(int y) {
    return {kPictureBullet, kBulletX, y + 4};
}

constexpr PagePicture Centred(int id, int y) {
    return {id, 0, y};
}

// A lesson page: a heading, one or two paragraphs with bullets, and an optional picture below.
constexpr TutorialPage LessonPage(int pageId, PageText heading, const char* first,
                                  const char* second = nullptr, int pictureId = 0) {
    constexpr int kFirstY = 72;
    constexpr int kSecondY = 180;
    constexpr int kPictureY = 292;
    TutorialPage page{pageId, {}, {}};
    page.texts[0] = heading;
    page.texts[1] = Paragraph(kFirstY, first);
    page.pictures[0] = BulletAt(kFirstY);
    int pictures = 1;
    if (second != nullptr) {
        page.texts[2] = Paragraph(kSecondY, second);
        page.pictures[pictures++] = BulletAt(kSecondY);
    }
    if (pictureId != 0) {
        page.pictures[pictures] = Centred(pictureId, kPictureY);
    }
    return page;
}

// Places of the pictures added below a page's text: one pane each side, two rows of them.
constexpr int kLeftPictureX = 40;
constexpr int kRightPictureX = 340;
constexpr int kUpperPictureY = 200;
constexpr int kLowerPictureY = 292;
// Pictures too large for the places above: the editing keys above the edited sample, the
// tone sample right of the keyboard picture, a tall picture higher than the lowest row, so
// that none covers another or the footer at y 404.
constexpr int kEditKeysY = 240;
constexpr int kEditedKeysY = 300;
constexpr int kToneBesideKeyboardX = 380;
constexpr int kTallPictureY = 250;
// A mark stands left of the heading instead of a bullet.
constexpr PagePicture MarkBesideHeading(int id) {
    return {id, 14, 26};
}

// The page with more pictures after those it has; pictures beyond the record's room are
// left out (the table test finds them missing).
constexpr TutorialPage WithPictures(TutorialPage page, std::initializer_list<PagePicture> more) {
    int at = 0;
    while (at < kMaxPictures && page.pictures[at].id != 0) {
        ++at;
    }
    for (const PagePicture& picture : more) {
        if (at < kMaxPictures) {
            page.pictures[at++] = picture;
        }
    }
    return page;
}

// Two pictures side by side in the lowest row.
constexpr TutorialPage WithPair(TutorialPage page, int leftId, int rightId) {
    return WithPictures(page, {{leftId, kLeftPictureX, kLowerPictureY},
                               {rightId, kRightPictureX, kLowerPictureY}});
}

}  // namespace tutorial
