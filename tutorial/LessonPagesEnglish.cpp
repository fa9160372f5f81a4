// The English lessons. Page ids: chapter times 100 plus the page's number in the chapter.
#include "LessonPageStyle.h"

namespace tutorial {
namespace {

// English headings start at x 40, left of the body text at 60 and of the bullets at 42, in the
// accent colour at 24-pixel cells, larger than the body's 16; the mark that MarkBesideHeading puts
// at (14, 26) stands just left of this start. Each lesson file defines its own Heading in its
// unnamed namespace, so this one and the Chinese one are separate functions with internal linkage.
constexpr PageText Heading(const char* text) {
    // Fields go in PageText's order: x, y, rightMargin, color, fontSize, text. With rightMargin 0
    // the heading is not wrapped, and since x is not 0 it is not centred either; the heading is
    // the first text of every lesson page in this table, so all of them share this place.
    return {40, 22, 0, kAccentColor, kHeadingSize, text};
}

// The closing line goes in as page 1001's second paragraph, so it is wrapped like body text at y
// 180 and gets its own bullet at (42, 184). As a constexpr pointer to a string literal it points
// at static storage and can stand in the page table's initialisers.
constexpr const char* kLastLine = "Thank you for choosing Zelta PinYin!";

// The English pages, held mutable because EnglishPages hands out a writable span and each record
// carries shown, startTime and pictureCache. Every record starts with shown 0, isStatic 0, minutes
// 5 and an empty cache, since the builders set only pageId, pictures and texts. Picture slots fill
// in call order: page 101's LessonPage puts bullets in slots 0 and 1 at (42, 76) and (42, 184),
// then WithPictures adds the back arrow at (40, 300), the mouse buttons centred at y 284 and the
// next arrow at (540, 300). Unused slots keep id 0, which ends the list.
TutorialPage g_englishPages[] = {
    TitlePage(kPictureTitleEnglish, kPictureTitleKeys, "Click to begin"),
    WithPictures(LessonPage(101, Heading("How to Use This Show"),
               "This slide show teaches you to type Chinese with Zelta PinYin. Enter, the Right "
               "or Down arrow key or a left click turns to the next page; Backspace, Left, Up or "
               "a right click turns back. Esc closes the show.",
               "A page turns by itself after two minutes. The pause button (two bars) stops that "
               "until you turn a page; the button with three lines opens the contents."),
                 {{kPictureArrowBack, 40, 300}, Centred(kPictureMouseButtons, 284),
                  {kPictureArrowNext, 540, 300}}),
    ContentsPage(),
    LessonPage(300, Heading("Zelta PinYin"),
               "Zelta PinYin turns the pinyin you type into Chinese characters and words. The key "
               "pane shows what you typed, the candidate pane the characters and words that "
               "match. Press a digit to choose a candidate, or Space for the first one.",
               "It learns the words you build, can write traditional characters, and its menu "
               "offers tools such as the symbol pane and the saying search.",
               kPictureTitlePane),
    WithPair(LessonPage(400, Heading("Character Input"),
               "Type the full pinyin of a character in lower case, for example ni. The candidate "
               "pane lists the characters read ni, the most common first: press 1 or Space for "
               "你, 2 for the second candidate, and so on.",
               "Characters you choose often move forward in the list, so next time they come "
               "sooner."),
             kPictureCharInput, kPictureCharChosen),
    WithPair(WithPictures(LessonPage(401, Heading("Character Input"),
               "When the character you want is not on the first page, the full stop key . turns "
               "to the next page of candidates and the comma key , back to the page before."),
                          {Centred(kPicturePagingKeys, 170)}),
             kPicturePageForward, kPicturePageBack),
    WithPair(LessonPage(500, Heading("Word Input"),
               "Type the pinyin of a whole word without spaces, for example women for "
               "我们. Words come before single characters in the candidate "
               "pane.",
               "Space enters the first candidate, here 我们."),
             kPictureWordInput, kPictureWordChosen),
    LessonPage(501, Heading("Word Input"),
               "Longer words and phrases work the same way: type all their syllables in one go.",
               "When you build a new word from several pieces, Zelta PinYin remembers it and "
               "offers it as one candidate the next time you type its pinyin."),
    LessonPage(600, Heading("Simplify Pinyin Input"),
               "You need not type every letter. Type only the first letters of the first "
               "syllables and the whole last syllable, for example zgren for "
               "中国人.",
               "Simplified input is optional: full pinyin always works.", kPictureShortened),
    WithPictures(LessonPage(601, Heading("Fuzzy Pinyin"),
               "Not sure of a sound? In the Input Options switch on the pairs you tend to mix up, "
               "such as zh and z, ch and c, sh and s, n and l, or an and ang. Zelta PinYin then "
               "offers the characters of both spellings."),
                 {Centred(kPictureFuzzyPairs, 220)}),
    WithPictures(LessonPage(602, Heading("ShuangPin"),
               "ShuangPin types every syllable with two keys at most: one for the initial, one for "
               "the final. Turn it on in the Input Options and choose one of the three key "
               "schemes.",
               "Tones, strokes and everything else work as with full pinyin."),
                 {Centred(kPictureShuangPinKeys, 292)}),
    WithPictures(LessonPage(603, Heading("Small Slips Forgiven"),
               "Pressed a neighbouring key, left out a letter or typed one too many? Zelta PinYin "
               "still offers the words of the nearest spelling, after the exact ones."),
                 {Centred(kPictureNearbyKeys, 220)}),
    WithPair(LessonPage(700, Heading("Segmented Word Input"),
               "A long input can be converted piece by piece. Type the pinyin of a whole phrase, "
               "for example womenshi, and choose only its first word, 我们, with 3. The "
               "candidate pane then shows the choices for the rest, shi."),
             kPictureSegmented, kPictureSegmentRest),
    LessonPage(701, Heading("Segmented Word Input"),
               "Go on choosing until all of the input is converted: here 1 takes 是, and the "
               "pieces are then entered together.",
               "A phrase built this way is remembered, so next time it comes as one candidate.",
               kPictureSegmentsJoined),
    WithPair(LessonPage(800, Heading("Input Word By First Pinyin Letters"),
               "For common words the first letter of each syllable is enough: bj lists "
               "比较, 北京 and other words whose syllables start with b and j; 2 enters "
               "北京."),
             kPictureInitials, kPictureInitialsChosen),
    LessonPage(801, Heading("Input Word By First Pinyin Letters"),
               "Each letter stands for one syllable: two letters look for words of two "
               "characters, three letters for words of three.",
               "The more letters you type, the fewer candidates remain."),
    LessonPage(802, Heading("Input Word By First Pinyin Letters"),
               "Too many candidates? Type the last syllable in full: the list keeps only the words "
               "that end with it: bjing brings 北京 first.",
               nullptr, kPictureInitialsLastFull),
    LessonPage(803, Heading("Input Word By First Pinyin Letters"),
               "Words you built yourself can be typed by their first letters too, once Zelta "
               "PinYin has learnt them."),
    WithPictures(LessonPage(804, Heading("Input Word By First Pinyin Letters"),
               "Tip: the most likely word is always candidate 1 and is taken with Space, so a "
               "familiar word often needs only its letters and one Space."),
                 {MarkBesideHeading(kMarkTip)}),
    WithPictures(LessonPage(900, Heading("Pinyin Sequence Edit"),
               "Before you choose a candidate you can edit what you typed. Move the insert point "
               "with the Left and Right arrow keys, Home and End; delete with Backspace or "
               "Delete. The candidates follow every change.",
               "Type xian, press Left twice and type ': the keys read xi'an, and 西安 comes "
               "first."),
                 {Centred(kPictureEditKeys, kEditKeysY),
                  Centred(kPictureEditedKeys, kEditedKeysY)}),
    WithPictures(LessonPage(1100, Heading("Narrow Down Choices Using Tone"),
               "Many characters share one pinyin. Press a tone key after the pinyin to keep only "
               "the characters of that tone: ma and Caps Lock keep the characters read in the "
               "third tone (the keys pane shows ma3)."),
                 {{kPictureToneKeyboard, kLeftPictureX, 180},
                  {kPictureTone, kToneBesideKeyboardX, 230}}),
    WithPictures(LessonPage(1101, Heading("Narrow Down Choices Using Tone"),
               "The tone keys lie left of the letters: ` the first tone, Tab the second, Caps Lock "
               "the third, the left Shift the fourth and the right Shift the neutral tone. The "
               "digit keys choose candidates."),
                 {{kPictureToneFirst, kLeftPictureX, kUpperPictureY},
                  {kPictureToneSecond, kRightPictureX, kUpperPictureY},
                  {kPictureToneFourth, kLeftPictureX, kLowerPictureY},
                  {kPictureToneLight, kRightPictureX, kLowerPictureY}}),
    LessonPage(1102, Heading("Narrow Down Choices Using Tone"),
               "Pressed the wrong tone key? Press the right one: it replaces the tone already "
               "there. ma, Tab and then Caps Lock leave ma3.",
               nullptr, kPictureToneReplaced),
    LessonPage(1103, Heading("Narrow Down Choices Using Tone"),
               "Tone and strokes can be combined: the tone goes right after the pinyin, the "
               "stroke keys after it. shi, the left Shift and - keep the fourth-tone characters "
               "that begin with a horizontal stroke.",
               nullptr, kPictureToneAndStroke),
    LessonPage(1104, Heading("Narrow Down Choices Using Tone"),
               "The tone helps most with syllables that have many characters, such as yi, shi, ji "
               "and li."),
    LessonPage(1400, Heading("Stroke Assistance"),
               "You can also narrow the candidates by the first strokes of the character you "
               "want: type stroke keys after the pinyin.",
               "Five keys stand for the five kinds of stroke.", kPictureStrokeKeyboard),
    LessonPage(1401, Heading("Stroke Assistance"),
               "The key - stands for a horizontal stroke, the key = for a vertical stroke: shi= "
               "keeps 是, 时, 师 and the other characters read shi that begin with a vertical "
               "stroke.",
               nullptr, kPictureStrokeVertical),
    WithPair(LessonPage(1402, Heading("Stroke Assistance"),
               "The key [ stands for a left-falling stroke, the key ] for a right-falling stroke "
               "or a dot."),
             kPictureStrokeLeftFalling, kPictureStrokeDot),
    LessonPage(1403, Heading("Stroke Assistance"),
               "The key ; stands for a turning stroke: any stroke that changes direction.",
               nullptr, kPictureStrokeTurning),
    LessonPage(1404, Heading("Stroke Assistance"),
               "Example: shi- keeps the characters read shi whose first stroke is horizontal.",
               nullptr, kPictureStrokes),
    LessonPage(1405, Heading("Stroke Assistance"),
               "Type more stroke keys to narrow further: each key is the next stroke of the "
               "character, in writing order: shi-- keeps the characters whose first two strokes "
               "are horizontal.",
               nullptr, kPictureStrokesTwo),
    LessonPage(1406, Heading("Stroke Assistance"),
               "Up to three strokes are compared; that is nearly always enough to bring the "
               "character onto the first page."),
    LessonPage(1407, Heading("Stroke Assistance"),
               "When no character matches all the strokes you typed, the last stroke keys are "
               "left out until some characters match."),
    LessonPage(1408, Heading("Stroke Assistance"),
               "With the ShuangPin scheme that uses the ; key, type / for the turning stroke "
               "instead."),
    WithPair(LessonPage(1500, Heading("Prefix Character Seek"),
               "A character that is hard to find alone is often easy to find in a word. Type and "
               "choose the word, for example guojia and Space for 国家."),
             kPicturePrefixSeek, kPicturePrefixWordChosen),
    LessonPage(1501, Heading("Prefix Character Seek"),
               "Then hold the right Alt key and press the digit of the character's place in the "
               "word: Alt+1 takes the first character, Alt+2 the second.",
               nullptr, kPictureAltDigit),
    WithPictures(LessonPage(1502, Heading("Prefix Character Seek"),
               "This works for words that come as the only candidate too: the right Alt with a "
               "digit picks one character out of it."),
                 {MarkBesideHeading(kMarkKey)}),
    LessonPage(1600, Heading("Quick Common Character Input"),
               "The most common characters need only one key: type a single letter, for example "
               "w, and the candidate pane lists the everyday characters filed under it.",
               nullptr, kPictureOneKey),
    LessonPage(1601, Heading("Chinese Numerals (u-mode)"),
               "Press u with nothing typed, then digits: they give Chinese numerals, and the 0 "
               "key gives 十. u102 enters 一十二.",
               nullptr, kPictureChineseNumerals),
    LessonPage(1900, Heading("Repeat Last Input"),
               "Need the same character or word again? Ctrl+; or right Alt+R enters the last "
               "choice once more.",
               nullptr, kPictureRepeat),
    WithPair(LessonPage(2200, Heading("v-mode (punctuation/symbol mode)"),
               "Type v alone to get a list of punctuation marks and symbols. Type v followed by a "
               "short pinyin key to find symbols and unit words by name: vgl gives 公里."),
             kPictureVMode, kPictureVModeUnits),
    WithPair(LessonPage(2300, Heading("Character Divider"),
               "Some pinyin can be split in two ways: xian is one syllable, xi'an two. Type the "
               "apostrophe ' between syllables to mark where one ends: xi'an gives "
               "西安."),
             kPictureOneSyllable, kPictureDivider),
    LessonPage(2400, Heading("Symbol Input Pane"),
               "The symbol pane shows full-width punctuation and symbols; click one to enter it. "
               "Open it with Alt+; or from the menu of Zelta PinYin.",
               nullptr, kPictureSymbolPane),
    WithPictures(LessonPage(2401, Heading("Tools"),
               "The menu also holds the input options, the candidate order, the backup of your "
               "word base, the saying search and the search of characters by their parts."),
                 {Centred(kPictureToolsMenu, kTallPictureY)}),
    LessonPage(2500, Heading("Word-Forecast Feature"),
               "After you enter a word, Zelta PinYin can forecast what comes next and show it in "
               "the forecast pane: zixin and Space enter 自信, and the forecast offers "
               "不疑.",
               "Take a forecast item with F9, F8 or F7, or click it.", kPictureForecast),
    WithPictures(LessonPage(2501, Heading("Word-Forecast Feature"),
               "The forecast can be switched off in the Input Options. Typing on simply ignores "
               "it."),
                 {MarkBesideHeading(kMarkNote)}),
    LessonPage(2600, Heading("Input Toned-PinYin"),
               "You can enter pinyin with tone marks too: type a syllable, press its tone key, "
               "then press F8: zhong, ` and F8 enter zhong with its tone mark.",
               nullptr, kPictureTonedPinyin),
    LessonPage(2601, Heading("Input Toned-PinYin"),
               "A single vowel with a tone key works the same way: a, ` and F8.",
               nullptr, kPictureToneMarkVowel),
    LessonPage(2602, Heading("Traditional Characters"),
               "Switch on traditional output and Zelta PinYin writes traditional characters; "
               "candidates without a traditional form are left out.",
               nullptr, kPictureTraditional),
    LessonPage(1000, Heading("Candidate Re-Selection"),
               "Entered the wrong word from a list? Change it right away with Alt+I: the next "
               "candidate of the same list replaces it. lianxi and Space enter 联系, and "
               "Alt+I turns it into 练习.",
               nullptr, kPictureReselect),
    WithPictures(LessonPage(1001, Heading("Candidate Re-Selection"),
               "Alt+I again takes the candidate after that. This works only for the last "
               "choice, before you type anything else.", kLastLine),
                 {{kPictureReselectAgain, kLeftPictureX, kLowerPictureY},
                  {kPictureThanks, kRightPictureX + 40, kLowerPictureY},
                  MarkBesideHeading(kMarkDone)}),
};

// The English contents: 18 entries, each naming the first page of a chapter in the table above,
// with chapter 1000 last as it is there. Titles repeat the Heading of that first page, such as
// "Narrow Down Choices Using Tone" for 1100. Pages under other headings, like 601 Fuzzy Pinyin,
// 2401 Tools or 2602 Traditional Characters, have no entry of their own, nor do pages 100, 101 and
// 200. Each title is copied into a 128-byte array, so a literal longer than 127 characters would
// not compile.
const ContentsEntry kEnglishContents[] = {
    {"Zelta PinYin", 300},
    {"Character Input", 400},
    {"Word Input", 500},
    {"Simplify Pinyin Input", 600},
    {"Segmented Word Input", 700},
    {"Input Word By First Pinyin Letters", 800},
    {"Pinyin Sequence Edit", 900},
    {"Narrow Down Choices Using Tone", 1100},
    {"Stroke Assistance", 1400},
    {"Prefix Character Seek", 1500},
    {"Quick Common Character Input", 1600},
    {"Repeat Last Input", 1900},
    {"v-mode (punctuation/symbol mode)", 2200},
    {"Character Divider", 2300},
    {"Symbol Input Pane", 2400},
    {"Word-Forecast Feature", 2500},
    {"Input Toned-PinYin", 2600},
    {"Candidate Re-Selection", 1000},
};

}  // namespace

// Returns a writable view of the one English page array, not a copy, so a caller's write to a
// record's shown, startTime or pictureCache stays in the table for later calls. PageCount(false)
// is this span's size, which counts the title page 100, the how-to page 101 and the contents page
// 200 as well as the lessons.
std::span<TutorialPage> EnglishPages() {
    // The span's length comes from the array's type, so pages added to or removed from the table
    // change PageCount with nothing else to update.
    return g_englishPages;
}

// Read-only, since the entries hold no run-time state; ContentsList(false) returns this same span.
std::span<const ContentsEntry> EnglishContents() {
    // The span views the const array of 18 entries; nothing is copied.
    return kEnglishContents;
}

}  // namespace tutorial
