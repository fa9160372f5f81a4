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

// Pictures drawn from a lesson's examples (LessonExamples.cpp): the panes and results a
// learner sees after the keys of the example.
constexpr int kPictureCharChosen = 3217;
constexpr int kPicturePageForward = 3218;
constexpr int kPicturePageBack = 3219;
constexpr int kPictureWordChosen = 3220;
constexpr int kPictureSegmentRest = 3221;
constexpr int kPictureSegmentsJoined = 3222;
constexpr int kPictureInitialsChosen = 3223;
constexpr int kPictureInitialsLastFull = 3224;
constexpr int kPictureEditedKeys = 3225;
constexpr int kPictureToneFirst = 3226;
constexpr int kPictureToneSecond = 3227;
constexpr int kPictureToneFourth = 3228;
constexpr int kPictureToneLight = 3229;
constexpr int kPictureToneReplaced = 3230;
constexpr int kPictureToneAndStroke = 3231;
constexpr int kPictureStrokeVertical = 3232;
constexpr int kPictureStrokeLeftFalling = 3233;
constexpr int kPictureStrokeDot = 3234;
constexpr int kPictureStrokeTurning = 3235;
constexpr int kPictureStrokesTwo = 3236;
constexpr int kPicturePrefixWordChosen = 3237;
constexpr int kPictureChineseNumerals = 3238;
constexpr int kPictureVModeUnits = 3239;
constexpr int kPictureOneSyllable = 3240;
constexpr int kPictureToneMarkVowel = 3241;
constexpr int kPictureReselectAgain = 3242;

// Drawings of keys, hands and panes where a lesson has no example to show.
constexpr int kPictureMouseButtons = 3243;
constexpr int kPictureToneKeyboard = 3244;
constexpr int kPictureStrokeKeyboard = 3245;
constexpr int kPicturePagingKeys = 3246;
constexpr int kPictureFuzzyPairs = 3247;
constexpr int kPictureShuangPinKeys = 3248;
constexpr int kPictureNearbyKeys = 3249;
constexpr int kPictureToolsMenu = 3250;
constexpr int kPictureTraditional = 3251;
constexpr int kPictureAltDigit = 3252;
constexpr int kPictureThanks = 3253;

// The key pictures whose captions say in words what a key does, with the captions in Chinese
// for the Chinese page set.
constexpr int kPictureTitleKeysChinese = 3254;
constexpr int kPictureEditKeysChinese = 3255;
constexpr int kPictureRepeatChinese = 3256;
constexpr int kPictureMouseButtonsChinese = 3257;

struct CaptionedPicture {
    int english;
    int chinese;
};
constexpr CaptionedPicture kCaptionedPictures[] = {
    {kPictureTitleKeys, kPictureTitleKeysChinese},
    {kPictureEditKeys, kPictureEditKeysChinese},
    {kPictureRepeat, kPictureRepeatChinese},
    {kPictureMouseButtons, kPictureMouseButtonsChinese},
};

// Arrows to the next and the previous page, and small marks beside paragraphs.
constexpr int kPictureArrowNext = 163;
constexpr int kPictureArrowBack = 164;
constexpr int kMarkTip = 3070;  // stored with a palette of 256 colours, 8 bits per pixel
constexpr int kMarkKey = 3072;
constexpr int kMarkNote = 3073;
constexpr int kMarkDone = 3074;

constexpr int kPictureIds[] = {
    kPictureTitleChinese, kPictureTitleEnglish, kPictureTitlePane,  kPictureBullet,
    kPictureContentsMark, kPictureTitleKeys,    kPictureCharInput,  kPictureWordInput,
    kPictureShortened,    kPictureSegmented,    kPictureInitials,   kPictureEditKeys,
    kPictureTone,         kPictureStrokes,      kPicturePrefixSeek, kPictureOneKey,
    kPictureRepeat,       kPictureVMode,        kPictureDivider,    kPictureSymbolPane,
    kPictureForecast,     kPictureTonedPinyin,  kPictureReselect,
    kPictureCharChosen, kPicturePageForward, kPicturePageBack, kPictureWordChosen,
    kPictureSegmentRest, kPictureSegmentsJoined, kPictureInitialsChosen, kPictureInitialsLastFull,
    kPictureEditedKeys, kPictureToneFirst, kPictureToneSecond, kPictureToneFourth,
    kPictureToneLight, kPictureToneReplaced, kPictureToneAndStroke, kPictureStrokeVertical,
    kPictureStrokeLeftFalling, kPictureStrokeDot, kPictureStrokeTurning, kPictureStrokesTwo,
    kPicturePrefixWordChosen, kPictureChineseNumerals, kPictureVModeUnits, kPictureOneSyllable,
    kPictureToneMarkVowel, kPictureReselectAgain,
    kPictureMouseButtons, kPictureToneKeyboard, kPictureStrokeKeyboard, kPicturePagingKeys,
    kPictureFuzzyPairs, kPictureShuangPinKeys, kPictureNearbyKeys, kPictureToolsMenu,
    kPictureTraditional, kPictureAltDigit, kPictureThanks,
    kPictureTitleKeysChinese, kPictureEditKeysChinese, kPictureRepeatChinese,
    kPictureMouseButtonsChinese,
    kPictureArrowNext, kPictureArrowBack, kMarkTip, kMarkKey, kMarkNote, kMarkDone,
};

// Pictures of 5000 and above are picture files read by the OLE loader (none are shipped).
constexpr int kFirstOlePictureId = 5000;

}  // namespace tutorial
