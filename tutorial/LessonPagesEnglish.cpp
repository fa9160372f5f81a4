// The English lessons. Page ids: chapter times 100 plus the page's number in the chapter.
#include "LessonPageStyle.h"

namespace tutorial {
namespace {

constexpr PageText Heading(const char* text) {
    return {40, 22, 0, kAccentColor, kHeadingSize, text};
}

constexpr const char* kLastLine = "Thank you for choosing Zelta PinYin!";

TutorialPage g_englishPages[] = {
    TitlePage(kPictureTitleEnglish, "Click to begin"),
    LessonPage(101, Heading("How to Use This Show"),
               "This slide show teaches you to type Chinese with Zelta PinYin. Enter, the Right "
               "or Down arrow key or a left click turns to the next page; Backspace, Left, Up or "
               "a right click turns back. Esc closes the show.",
               "A page turns by itself after two minutes. The pause button (two bars) stops that "
               "until you turn a page; the button with three lines opens the contents."),
    ContentsPage(),
    LessonPage(300, Heading("Zelta PinYin"),
               "Zelta PinYin turns the pinyin you type into Chinese characters and words. The key "
               "pane shows what you typed, the candidate pane the characters and words that "
               "match. Press a digit to choose a candidate, or Space for the first one.",
               "It learns the words you build, can write traditional characters, and its menu "
               "offers tools such as the symbol pane and the saying search.",
               kPictureTitlePane),
    LessonPage(400, Heading("Character Input"),
               "Type the full pinyin of a character in lower case, for example ni. The candidate "
               "pane lists the characters read ni, the most common first: press 1 or Space for "
               "你, 2 for the second candidate, and so on.",
               nullptr, kPictureCharInput),
    LessonPage(401, Heading("Character Input"),
               "When the character you want is not on the first page, turn the candidate pages "
               "with Page Down and Page Up.",
               "Characters you choose often move forward in the list, so next time they come "
               "sooner."),
    LessonPage(500, Heading("Word Input"),
               "Type the pinyin of a whole word without spaces, for example women for "
               "我们. Words come before single characters in the candidate "
               "pane.",
               nullptr, kPictureWordInput),
    LessonPage(501, Heading("Word Input"),
               "Longer words and phrases work the same way: type all their syllables in one go.",
               "When you build a new word from several pieces, Zelta PinYin remembers it and "
               "offers it as one candidate the next time you type its pinyin."),
    LessonPage(600, Heading("Simplify Pinyin Input"),
               "You need not type every letter. Type only the first letters of the first "
               "syllables and the whole last syllable, for example zgren for "
               "中国人.",
               "Simplified input is optional: full pinyin always works.", kPictureShortened),
    LessonPage(601, Heading("Fuzzy Pinyin"),
               "Not sure of a sound? In the Input Options switch on the pairs you tend to mix up, "
               "such as zh and z, ch and c, sh and s, n and l, or an and ang. Zelta PinYin then "
               "offers the characters of both spellings."),
    LessonPage(602, Heading("ShuangPin"),
               "ShuangPin types every syllable with two keys at most: one for the initial, one for "
               "the final. Turn it on in the Input Options and choose one of the three key "
               "schemes.",
               "Tones, strokes and everything else work as with full pinyin."),
    LessonPage(603, Heading("Small Slips Forgiven"),
               "Pressed a neighbouring key, left out a letter or typed one too many? Zelta PinYin "
               "still offers the words of the nearest spelling, after the exact ones."),
    LessonPage(700, Heading("Segmented Word Input"),
               "A long input can be converted piece by piece. Type the pinyin of a whole phrase, "
               "for example womenshi, and choose its first word, 我们. The "
               "candidate pane then shows the choices for the rest.",
               nullptr, kPictureSegmented),
    LessonPage(701, Heading("Segmented Word Input"),
               "Go on choosing until all of the input is converted; the pieces are then entered "
               "together.",
               "The whole phrase is remembered, so next time it comes as one candidate."),
    LessonPage(800, Heading("Input Word By First Pinyin Letters"),
               "For common words the first letter of each syllable is enough: bj gives "
               "北京, and other words whose syllables start with b and j.",
               nullptr, kPictureInitials),
    LessonPage(801, Heading("Input Word By First Pinyin Letters"),
               "Each letter stands for one syllable: two letters look for words of two "
               "characters, three letters for words of three.",
               "The more letters you type, the fewer candidates remain."),
    LessonPage(802, Heading("Input Word By First Pinyin Letters"),
               "Too many candidates? Type the last syllable in full: the list keeps only the words "
               "that end with it."),
    LessonPage(803, Heading("Input Word By First Pinyin Letters"),
               "Words you built yourself can be typed by their first letters too, once Zelta "
               "PinYin has learnt them."),
    LessonPage(804, Heading("Input Word By First Pinyin Letters"),
               "Tip: the most likely word is always candidate 1 and is taken with Space, so a "
               "familiar word often needs only its letters and one Space."),
    LessonPage(900, Heading("Pinyin Sequence Edit"),
               "Before you choose a candidate you can edit what you typed. Move the insert point "
               "with the Left and Right arrow keys, Home and End; delete with Backspace or "
               "Delete. The candidates follow every change.",
               nullptr, kPictureEditKeys),
    LessonPage(1100, Heading("Narrow Down Choices Using Tone"),
               "Many characters share one pinyin. Press a tone key after the pinyin to keep only "
               "the characters of that tone: ma and Caps Lock keep the characters read in the "
               "third tone (the keys pane shows ma3).",
               nullptr, kPictureTone),
    LessonPage(1101, Heading("Narrow Down Choices Using Tone"),
               "The tone keys lie left of the letters: ` the first tone, Tab the second, Caps Lock "
               "the third, the left Shift the fourth and the right Shift the neutral tone. The "
               "digit keys choose candidates."),
    LessonPage(1102, Heading("Narrow Down Choices Using Tone"),
               "Pressed the wrong tone key? Press the right one: it replaces the tone already "
               "there."),
    LessonPage(1103, Heading("Narrow Down Choices Using Tone"),
               "Tone and strokes can be combined: the tone goes right after the pinyin, the "
               "stroke keys after it."),
    LessonPage(1104, Heading("Narrow Down Choices Using Tone"),
               "The tone helps most with syllables that have many characters, such as yi, shi, ji "
               "and li."),
    LessonPage(1400, Heading("Stroke Assistance"),
               "You can also narrow the candidates by the first strokes of the character you "
               "want: type stroke keys after the pinyin.",
               "Five keys stand for the five kinds of stroke."),
    LessonPage(1401, Heading("Stroke Assistance"),
               "The key - stands for a horizontal stroke, the key = for a vertical stroke."),
    LessonPage(1402, Heading("Stroke Assistance"),
               "The key [ stands for a left-falling stroke, the key ] for a right-falling stroke "
               "or a dot."),
    LessonPage(1403, Heading("Stroke Assistance"),
               "The key ; stands for a turning stroke: any stroke that changes direction."),
    LessonPage(1404, Heading("Stroke Assistance"),
               "Example: shi- keeps the characters read shi whose first stroke is horizontal.",
               nullptr, kPictureStrokes),
    LessonPage(1405, Heading("Stroke Assistance"),
               "Type more stroke keys to narrow further: each key is the next stroke of the "
               "character, in writing order."),
    LessonPage(1406, Heading("Stroke Assistance"),
               "Up to three strokes are compared; that is nearly always enough to bring the "
               "character onto the first page."),
    LessonPage(1407, Heading("Stroke Assistance"),
               "When no character matches all the strokes you typed, the last stroke keys are "
               "left out until some characters match."),
    LessonPage(1408, Heading("Stroke Assistance"),
               "With the ShuangPin scheme that uses the ; key, type / for the turning stroke "
               "instead."),
    LessonPage(1500, Heading("Prefix Character Seek"),
               "A character that is hard to find alone is often easy to find in a word. Type and "
               "choose the word, for example guojia for 国家.",
               nullptr, kPicturePrefixSeek),
    LessonPage(1501, Heading("Prefix Character Seek"),
               "Then hold Alt and press the digit of the character's place in the word: Alt+1 "
               "takes the first character, Alt+2 the second."),
    LessonPage(1502, Heading("Prefix Character Seek"),
               "This works for words that come as the only candidate too: Alt with a digit picks "
               "one character out of it."),
    LessonPage(1600, Heading("Quick Common Character Input"),
               "The most common characters need only one key: type a single letter and the "
               "candidate pane lists the everyday characters filed under it.",
               nullptr, kPictureOneKey),
    LessonPage(1601, Heading("Chinese Numerals (u-mode)"),
               "Press u with nothing typed to switch u-mode on: digits then give Chinese "
               "numerals. Press u again to switch it off."),
    LessonPage(1900, Heading("Repeat Last Input"),
               "Need the same character or word again? Alt+R or Ctrl+; enters the last choice "
               "once more.",
               nullptr, kPictureRepeat),
    LessonPage(2200, Heading("v-mode (punctuation/symbol mode)"),
               "Type v alone to get a list of punctuation marks and symbols. Type v followed by a "
               "short pinyin key to find symbols and unit words by name.",
               nullptr, kPictureVMode),
    LessonPage(2300, Heading("Character Divider"),
               "Some pinyin can be split in two ways: xian is one syllable, xi'an two. Type the "
               "apostrophe ' between syllables to mark where one ends: xi'an gives "
               "西安.",
               nullptr, kPictureDivider),
    LessonPage(2400, Heading("Symbol Input Pane"),
               "The symbol pane shows full-width punctuation and symbols; click one to enter it. "
               "Open it from the menu of Zelta PinYin.",
               nullptr, kPictureSymbolPane),
    LessonPage(2401, Heading("Tools"),
               "The menu also holds the input options, the candidate order, the backup of your "
               "word base, the saying search and the search of characters by their parts."),
    LessonPage(2500, Heading("Word-Forecast Feature"),
               "After you enter a word, Zelta PinYin can forecast what comes next and show it in "
               "the forecast pane.",
               "Take a forecast item with F9, F8, F7 or F6, or click it.", kPictureForecast),
    LessonPage(2501, Heading("Word-Forecast Feature"),
               "The forecast can be switched off in the Input Options. Typing on simply ignores "
               "it."),
    LessonPage(2600, Heading("Input Toned-PinYin"),
               "You can enter pinyin with tone marks too: type a syllable, press its tone key, "
               "then press F8.",
               nullptr, kPictureTonedPinyin),
    LessonPage(2601, Heading("Input Toned-PinYin"),
               "A single vowel with a tone key works the same way."),
    LessonPage(2602, Heading("Traditional Characters"),
               "Switch on traditional output and Zelta PinYin writes traditional characters; "
               "candidates without a traditional form are left out."),
    LessonPage(1000, Heading("Candidate Re-Selection"),
               "Entered the wrong word from a list? Change it right away: choose again from the "
               "same candidates and the new choice replaces the old one.",
               nullptr, kPictureReselect),
    LessonPage(1001, Heading("Candidate Re-Selection"),
               "This works only for the last choice, before you type anything else.", kLastLine),
};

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

std::span<TutorialPage> EnglishPages() {
    return g_englishPages;
}

std::span<const ContentsEntry> EnglishContents() {
    return kEnglishContents;
}

}  // namespace tutorial
