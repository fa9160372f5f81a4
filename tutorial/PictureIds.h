// Resource ids of the tutorial's pictures ("TEXT" resources holding zlib-compressed BMP files).
// The build tool paints one picture for each id listed here; the page tables use only these.
#pragma once

namespace tutorial {

constexpr int kGlyphFontId = 110;

constexpr int kPictureTitleChinese = 140;
constexpr int kPictureTitleEnglish = 141;
constexpr int kPictureTitlePane = 142;
constexpr int kPictureBullet = 3071;
constexpr int kPictureContentsMark = 3264;
constexpr int kPictureTitleKeys = 4000;

// Lesson illustrations: mock input panes and key caps.
constexpr int kPictureCharInput = 3200;
constexpr int kPictureWordInput = 3201;
constexpr int kPictureShortened = 3202;
constexpr int kPictureSegmented = 3203;
constexpr int kPictureInitials = 3204;
constexpr int kPictureEditKeys = 3205;
constexpr int kPictureTone = 3206;
constexpr int kPictureStrokes = 3207;
constexpr int kPicturePrefixSeek = 3208;
constexpr int kPictureOneKey = 3209;
constexpr int kPictureRepeat = 3210;
constexpr int kPictureVMode = 3211;
constexpr int kPictureDivider = 3212;
constexpr int kPictureSymbolPane = 3213;
constexpr int kPictureForecast = 3214;
constexpr int kPictureTonedPinyin = 3215;
constexpr int kPictureReselect = 3216;

constexpr int kPictureIds[] = {
    kPictureTitleChinese, kPictureTitleEnglish, kPictureTitlePane,  kPictureBullet,
    kPictureContentsMark, kPictureTitleKeys,    kPictureCharInput,  kPictureWordInput,
    kPictureShortened,    kPictureSegmented,    kPictureInitials,   kPictureEditKeys,
    kPictureTone,         kPictureStrokes,      kPicturePrefixSeek, kPictureOneKey,
    kPictureRepeat,       kPictureVMode,        kPictureDivider,    kPictureSymbolPane,
    kPictureForecast,     kPictureTonedPinyin,  kPictureReselect,
};

// Pictures of 5000 and above are picture files read by the OLE loader (none are shipped).
constexpr int kFirstOlePictureId = 5000;

}  // namespace tutorial
