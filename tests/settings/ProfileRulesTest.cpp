// One table of profile-file cases, run against every profile implementation of the build:
// natively the portable one, under Wine the system's and the portable one, so the two cannot
// drift. The expected values were measured with the Windows profile functions under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "PortableProfile.h"
#include "../common/TempFolder.h"

namespace {

struct NamedApi {
    const char* name;
    const ProfileApi* api;
};

// The portable implementation is always tested. The system one is added only when SystemProfileApi
// returns a different object, which the next test expects on Windows builds and not elsewhere.
std::vector<NamedApi> ProfileApisUnderTest() {
    std::vector<NamedApi> apis{{"portable", &PortableProfileApi()}};
    if (&SystemProfileApi() != &PortableProfileApi())
        apis.push_back({"system", &SystemProfileApi()});
    return apis;
}

TEST(ProfileRules, WindowsBuildsCompareBothImplementations) {
#ifdef _WIN32
    EXPECT_EQ(2u, ProfileApisUnderTest().size());
#else
    EXPECT_EQ(1u, ProfileApisUnderTest().size());
#endif
}

// Blank lines, odd spacing and GBK text ("\xD6\xD0" is 中, "\xCE\xC4" is 文).
const char kReadFixture[] =
    "top=1\r\n"
    "[S]\r\n"
    "plain=abc\r\n"
    "  lead=  x y  \r\n"
    "q1=\"quoted\"\r\nq2='single'\r\nq3=\"half\r\nq4=\"\"\r\nq5=\"\r\nq6=\"a\" b\"\r\n"
    "eq=a=b=c\r\n"
    ";c=comment\r\n;cx\r\nc2=v ;tail\r\n#h=hash\r\nnoeq\r\n"
    "tab=\tt\t\r\nvt=\x0bx\x0c\r\nctrlz=x\x1a\r\n"
    "=emptykey\r\n"
    "gbk=\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\r\n"
    "mixed=a\xD6\xD0" "b\xCE\xC4\r\n"
    "gbkq=\"\xD6\xD0\xCE\xC4\"\r\n"
    "ideo=\xA1\xA1x\xA1\xA1\r\n"
    "\xA3\xC1=fullwidthA\r\n\x81\x41=trailA\r\nk\xD6\xD0=k-zhong\r\n"
    "dup=first\r\ndup=second\r\n"
    "\r\n"
    "[ Spaced ]\r\nk=spaced\r\n"
    "[s]\r\nsecond=lower\r\n"
    "[T\r\nk=broken\r\n"
    "[A]B]\r\nk=ab\r\n"
    "[L]\nlf=1\n[C]\rcr=2\r"
    "[\x81\x5D]\r\nk=gbk-section\r\n"
    "[\x81\x5Dx\r\nk=not-a-section\r\n";

// One lookup: the value read for key in section with the given fallback. bufferSize counts the
// terminating zero.
struct ReadCase {
    const char* section;
    const char* key;
    const char* fallback;
    uint32_t bufferSize;
    const char* want;
};

// Names are trimmed and compared without case, the first of duplicate keys wins, and an empty
// section names keys above the first header. Values lose leading and trailing blanks, which
// include tab, vertical tab, form feed and Ctrl-Z. Truncation never splits a two-byte character.
// With bufferSize 6, gbk has room for 5 bytes but only two whole characters, so 4 bytes come back.
// mixed with 3 keeps only a, since the following character would not fit in 2 bytes.
const ReadCase kReadCases[] = {
    {"S", "plain", "d", 64, "abc"},
    {"s", "PLAIN", "d", 64, "abc"},
    {"  S ", "plain", "d", 64, "abc"},
    {"S", "lead", "d", 64, "x y"},
    {"S", "  lead  ", "d", 64, "x y"},
    {"S", "tab", "d", 64, "t"},
    {"S", "vt", "d", 64, "x"},
    {"S", "ctrlz", "d", 64, "x"},
    // Quotes: a pair of equal quotes goes, a lone or unmatched one stays.
    {"S", "q1", "d", 64, "quoted"},
    {"S", "q2", "d", 64, "single"},
    {"S", "q3", "d", 64, "\"half"},
    {"S", "q4", "d", 64, ""},
    {"S", "q5", "d", 64, "\""},
    {"S", "q6", "d", 64, "a\" b"},
    // Truncation of a quoted value: the pair rule is applied to what was copied.
    {"S", "q1", "d", 5, "quot"},
    {"S", "q1", "d", 7, "quote"},
    {"S", "q1", "d", 8, "quoted"},
    {"S", "eq", "d", 64, "a=b=c"},
    // Comments are keys whose name starts with ';'; a line without '=' has no value.
    {"S", ";c", "d", 64, "comment"},
    {"S", "c", "d", 64, "d"},
    {"S", ";cx", "d", 64, "d"},
    {"S", "c2", "d", 64, "v ;tail"},
    {"S", "#h", "d", 64, "hash"},
    {"S", "noeq", "d", 64, "d"},
    {"S", "", "d", 64, "emptykey"},
    {"S", "dup", "d", 64, "first"},
    {"", "top", "d", 64, "1"},
    {"S", "top", "d", 64, "d"},
    // Truncation keeps bufferSize - 1 bytes of whole characters.
    {"S", "plain", "d", 3, "ab"},
    {"S", "plain", "d", 1, ""},
    {"S", "plain", "d", 0, ""},
    {"S", "gbk", "d", 64, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0"},
    {"S", "gbk", "d", 4, "\xD6\xD0"},
    {"S", "gbk", "d", 5, "\xD6\xD0\xCE\xC4"},
    {"S", "gbk", "d", 6, "\xD6\xD0\xCE\xC4"},
    {"S", "gbk", "d", 11, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0"},
    {"S", "mixed", "d", 3, "a"},
    {"S", "mixed", "d", 4, "a\xD6\xD0"},
    {"S", "mixed", "d", 6, "a\xD6\xD0" "b"},
    {"S", "gbkq", "d", 3, "\xD6\xD0"},
    {"S", "gbkq", "d", 4, "\xD6\xD0"},
    {"S", "gbkq", "d", 5, "\xD6\xD0\xCE\xC4"},
    // GBK text: the ideographic space is no blank, only ASCII letters fold.
    {"S", "ideo", "d", 64, "\xA1\xA1x\xA1\xA1"},
    {"S", "\xA3\xC1", "d", 64, "fullwidthA"},
    {"S", "\xA3\xE1", "d", 64, "d"},
    {"S", "\x81\x41", "d", 64, "trailA"},
    {"S", "\x81\x61", "d", 64, "d"},
    {"S", "K\xD6\xD0", "d", 64, "k-zhong"},
    // Fallbacks lose trailing spaces (keeping one character) and a pair of quotes.
    {"S", "none", "dflt", 64, "dflt"},
    {"S", "none", "  d f  ", 64, "  d f"},
    {"S", "none", "   ", 64, " "},
    {"S", "none", "d\t", 64, "d\t"},
    {"S", "none", "\"dq\"", 64, "dq"},
    {"S", "none", "'x", 64, "'x"},
    {"S", "none", "default", 4, "def"},
    {"S", "none", "\"abcdef\"", 7, "abcde"},
    {"S", "none", nullptr, 64, ""},
    // Sections: trimmed names, only the first of a name, up to the last ']'.
    {"Nope", "plain", "ds", 64, "ds"},
    {"Spaced", "k", "d", 64, "spaced"},
    {" Spaced ", "k", "d", 64, "spaced"},
    {"S", "second", "d", 64, "d"},
    {"T", "k", "d", 64, "d"},
    {"A]B", "k", "d", 64, "ab"},
    {"A", "k", "d", 64, "d"},
    {"L", "lf", "d", 64, "1"},
    {"C", "cr", "d", 64, "2"},
    // 0x5D is ']' and also the second byte of the GBK character 0x815D.
    {"\x81\x5D", "k", "d", 64, "gbk-section"},
    {"\x81\x5D", "[\x81\x5Dx", "d", 64, "d"},
};

// Each implementation reads its own copy of the fixture. [T has no closing bracket and opens no
// section. [A]B] names A]B because the name runs to the last bracket. [\x81\x5Dx opens none
// because its 0x5D is the second byte of a character. second is not found under S because only the
// first section of that name is searched.
TEST(ProfileRules, ReadStringFollowsTheSystemRules) {
    TempFolder dir;
    for (const NamedApi& impl : ProfileApisUnderTest()) {
        const std::string path = dir.Write(std::string(impl.name) + ".ini", kReadFixture);
        for (const ReadCase& c : kReadCases) {
            SCOPED_TRACE(testing::Message() << impl.name << " [" << c.section << "] " << c.key
                                            << " size=" << c.bufferSize);
            EXPECT_EQ(c.want, impl.api->ReadString(path.c_str(), c.section, c.key, c.fallback,
                                                   c.bufferSize));
        }
    }
}

// With no file, every read comes from the fallback, trimmed and truncated by the same rules as in
// a present file, and ReadInt gives its default.
TEST(ProfileRules, MissingFileGivesTheFallback) {
    const ReadCase cases[] = {
        {"S", "k", "dm", 64, "dm"},
        {"S", "k", "dm  ", 64, "dm"},
        {"S", "k", "   ", 64, " "},
        {"S", "k", "\"abcdef\"", 7, "abcde"},
        {"S", "k", "default", 4, "def"},
    };
    TempFolder dir;
    const std::string path = dir.File("none.ini");
    for (const NamedApi& impl : ProfileApisUnderTest()) {
        for (const ReadCase& c : cases) {
            SCOPED_TRACE(testing::Message() << impl.name << " fallback=" << c.fallback);
            EXPECT_EQ(c.want, impl.api->ReadString(path.c_str(), c.section, c.key, c.fallback,
                                                   c.bufferSize));
        }
        EXPECT_EQ(42, impl.api->ReadInt(path.c_str(), "S", "k", 42)) << impl.name;
    }
}

struct IntCase {
    const char* value;
    int32_t want;
};

// Leading blanks and a pair of quotes are skipped, and digits are read up to the first other
// character. Lowercase 0x, 0b and 0o select a base, while a lone leading 0 stays decimal. Results
// wrap to 32 bits, so 99999999999 minus 23 times 4294967296 gives 1215752191, and 2147483648
// becomes INT32_MIN.
const IntCase kIntCases[] = {
    {"  42", 42},
    {"42abc", 42},
    {"12 34", 12},
    {"-7", -7},
    {"+5", 5},
    {"", 77},  // an empty value reads as missing
    {"abc", 0},
    {"- 5", 0},
    {"--5", 0},
    {"+-5", 0},
    {"-", 0},
    {"010", 10},
    {"0x1F", 31},
    {"-0x10", -16},
    {"0X1F", 0},
    {"0x", 0},
    {"00x5", 0},
    {"0b101", 5},
    {"0B11", 0},
    {"0o17", 15},
    {"1e3", 1},
    {"\"12\"", 12},
    {"\" 12\"", 12},
    {"4294967295", -1},
    {"0xFFFFFFFF", -1},
    {"2147483648", INT32_MIN},
    {"99999999999", 1215752191},
    // Only 29 characters are read.
    {"123456789012345678901234567890123", 1849262357},
    {"0123456789012345678901234567890123456789", -1103563954},
};

TEST(ProfileRules, ReadIntFollowsTheSystemRules) {
    // Each value goes under its own key i0, i1 and so on in section [I], so one file serves every
    // case and the key missing tests the default.
    std::string fixture = "[I]\r\n";
    for (size_t i = 0; i < std::size(kIntCases); ++i)
        fixture += "i" + std::to_string(i) + "=" + kIntCases[i].value + "\r\n";
    TempFolder dir;
    for (const NamedApi& impl : ProfileApisUnderTest()) {
        const std::string path = dir.Write(std::string(impl.name) + ".ini", fixture);
        for (size_t i = 0; i < std::size(kIntCases); ++i) {
            SCOPED_TRACE(testing::Message() << impl.name << " value=" << kIntCases[i].value);
            const std::string key = "i" + std::to_string(i);
            EXPECT_EQ(kIntCases[i].want, impl.api->ReadInt(path.c_str(), "I", key.c_str(), 77));
        }
        EXPECT_EQ(77, impl.api->ReadInt(path.c_str(), "I", "missing", 77)) << impl.name;
    }
}

struct ProfileWrite {
    const char* section;
    const char* key;
    const char* value;
};

// A write case starts from initial text, applies the writes in order and compares the whole file
// afterwards. A nullptr key or value in a write asks for a removal.
struct WriteCase {
    const char* label;
    const char* initial;  // nullptr: no file yet
    std::vector<ProfileWrite> writes;
    const char* wantFile;
};

// In a new file, a write to config updates the existing entry under its first spelling, Config and
// A. Values lose blanks at both ends, while section names and keys lose only leading blanks, as
// [New ] and K  =v show. New keys and sections are appended in write order. Once a file is
// rewritten, blank lines vanish and each remaining line is written without spaces around brackets
// and '='.
const WriteCase kWriteCases[] = {
    {"new file",
     nullptr,
     {{"Config", "A", "1"},
      {"Config", "B", "  lead"},
      {"Other", "C", "x=y"},
      {"config", "a", "2"},
      {"Config", "D", "trail  "},
      {"Config", "E", "\xD6\xD0"},
      {"Config", "F", ""},
      {" New ", "  K  ", "v"}},
     "[Config]\r\nA=2\r\nB=lead\r\nD=trail\r\nE=\xD6\xD0\r\nF=\r\n[Other]\r\nC=x=y\r\n"
     "[New ]\r\nK  =v\r\n"},
    {"comments and blank lines",
     "; head\r\n\r\n[Config]\r\nA = 1 \r\n\r\n[Other]\r\nx=1\r\n",
     {{"Config", "A", "9"}, {"Config", "Z", "z"}, {"Third", "T", "t"}},
     "; head\r\n[Config]\r\nA=9\r\nZ=z\r\n[Other]\r\nx=1\r\n[Third]\r\nT=t\r\n"},
    {"odd lines are rewritten plainly",
     "top=1\r\n  [ Sp ]  \r\n  k  =  v  \r\nnoeq\r\n=ev\r\n;comment = x\r\n[S]\r\na=1\r\n"
     "[s]\r\nb=2\r\n",
     {{"s", "b", "3"}, {"S", "a", "\"q\""}, {"Sp", "new", "n"}},
     "top=1\r\n[Sp]\r\nk=v\r\nnoeq\r\n=ev\r\n;comment=x\r\nnew=n\r\n[S]\r\na=\"q\"\r\nb=3\r\n"
     "[s]\r\nb=2\r\n"},
    {"an unchanged value leaves the file alone",
     "[S]\r\n a = 1 \r\n\r\n",
     {{"S", "a", "1"}, {"S", "a", " 1"}},
     "[S]\r\n a = 1 \r\n\r\n"},
    {"empty key and empty section",
     "[S]\r\na=1\r\n",
     {{"S", "", "x"}, {"", "k", "x"}},
     "k=x\r\n[S]\r\na=1\r\n=x\r\n"},
    {"empty file", "", {{"S", "k", "v"}}, "[S]\r\nk=v\r\n"},
    {"blanks around written values",
     "[S]\r\n",
     {{"S", "t", "\tv\t"}, {"S", "g", "\xD6\xD0 \r\n"}},
     "[S]\r\nt=v\r\ng=\xD6\xD0 \r\n\r\n"},
    {"no line end at the end", "[S]\r\nk=v", {{"S", "j", "w"}}, "[S]\r\nk=v\r\nj=w\r\n"},
    {"a null value removes the key, a null key the section",
     "top=0\r\n[S]\r\na=1\r\nb=2\r\n[T]\r\na=3\r\n[U]\r\nu=4\r\n[V]\r\nv=5\r\n",
     {{"s", "A", nullptr},
      {"S", " b ", nullptr},  // looked for as given: nothing goes
      {"T", "a", nullptr},
      {"S", "missing", nullptr},
      {"Missing", "a", nullptr},
      {"U", nullptr, "ignored"},
      {"v", nullptr, nullptr},
      {"Missing", nullptr, nullptr}},
     "top=0\r\n[S]\r\nb=2\r\n[T]\r\n"},
    {"removing nothing leaves the file alone",
     "[S]\r\n a = 1 \r\n\r\n",
     {{"S", "missing", nullptr}, {"Missing", nullptr, nullptr}},
     "[S]\r\n a = 1 \r\n\r\n"},
};

// Every case runs in a fresh numbered file per implementation. Setting a value equal to the
// trimmed one already there, or removing a missing key or section, leaves the file untouched,
// spaces and blank line included. A write to s lands in the first of [S] and [s], and writes with
// an empty section go above the first header. Removal matches names without case but does not trim
// them, and a nullptr key drops the whole section whatever the value.
TEST(ProfileRules, WriteStringRewritesTheFileLikeTheSystem) {
    TempFolder dir;
    for (const NamedApi& impl : ProfileApisUnderTest()) {
        int fileNumber = 0;
        for (const WriteCase& c : kWriteCases) {
            SCOPED_TRACE(testing::Message() << impl.name << ": " << c.label);
            const std::string name =
                std::string(impl.name) + std::to_string(fileNumber++) + ".ini";
            const std::string path = c.initial ? dir.Write(name, c.initial) : dir.File(name);
            for (const ProfileWrite& w : c.writes)
                EXPECT_TRUE(impl.api->WriteString(path.c_str(), w.section, w.key, w.value));
            EXPECT_EQ(c.wantFile, TempFolder::Read(path));
        }
    }
}

// The same writes on the text read once give the file the writes one by one give.
TEST(ProfileRules, AnEditOfTheTextReadOnceWritesLikeTheSystem) {
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.label);
        // Cases holding any removal are skipped. For the rest, IsChanged must be true exactly when
        // the final text differs from the start, as the unchanged-value case checks.
        const bool removes = std::any_of(
            c.writes.begin(), c.writes.end(),
            [](const ProfileWrite& w) { return w.key == nullptr || w.value == nullptr; });
        if (removes)
            continue;  // an edit only sets values
        const std::string initial = c.initial ? c.initial : "";
        ProfileTextEdit edit(initial);
        for (const ProfileWrite& w : c.writes)
            edit.Set(w.section, w.key, w.value);
        EXPECT_EQ(c.wantFile, edit.Text());
        EXPECT_EQ(initial != c.wantFile, edit.IsChanged());
    }
}

TEST(ProfileRules, AnEditReadsWholeValuesAndTellsMissingOnes) {
    const ProfileTextEdit edit(kReadFixture);
    // Value trims and folds the names as ReadString does and strips a pair of quotes. It returns
    // std::nullopt for a missing section, a missing key or a line without '='.
    EXPECT_EQ("abc", edit.Value("s", " PLAIN "));
    EXPECT_EQ("quoted", edit.Value("S", "q1"));
    EXPECT_EQ("first", edit.Value("S", "dup"));
    EXPECT_EQ("", edit.Value("S", "q4"));
    EXPECT_EQ(std::nullopt, edit.Value("S", "noeq"));
    EXPECT_EQ(std::nullopt, edit.Value("S", "missing"));
    EXPECT_EQ(std::nullopt, edit.Value("Missing", "plain"));
    const std::string longValue(5000, 'v');
    // Value is not bound by any buffer size: all 5000 characters come back.
    EXPECT_EQ(longValue, ProfileTextEdit("[S]\r\nk=" + longValue + "\r\n").Value("S", "k"));
    // Reading neither marks the edit changed nor alters its text.
    EXPECT_FALSE(edit.IsChanged());
    EXPECT_EQ(kReadFixture, edit.Text());

    // A read after a write answers as the file written would.
    ProfileTextEdit written("[S]\r\na=1\r\n");
    // The value is stored trimmed as 'x', while reading it back strips the quotes and gives x. The
    // new section T is appended at the end and found again as t.
    written.Set("s", "A", " 'x' \t");
    written.Set("T", "b", "2");
    EXPECT_EQ("x", written.Value("S", "a"));
    EXPECT_EQ("2", written.Value("t", "B"));
    EXPECT_EQ("[S]\r\na='x'\r\n[T]\r\nb=2\r\n", written.Text());
}

TEST(ProfileRules, PlainTextIsPrintableAsciiBlanksAndLineEnds) {
    // Printable ASCII, tab, vertical tab, form feed, Ctrl-Z, CR and LF pass, and so does empty
    // text. Any byte of 0x80 or above, a NUL, or more than kPlainProfileMaxBytes bytes fails.
    EXPECT_TRUE(IsPlainProfileText("[S]\r\nk=v 1\t\x0b\x0c\x1a\n"));
    EXPECT_TRUE(IsPlainProfileText(""));
    EXPECT_FALSE(IsPlainProfileText("[S]\r\nk=\xD6\xD0\r\n"));
    EXPECT_FALSE(IsPlainProfileText(std::string("\xFF\xFE[\0S\0]\0", 8)));
    EXPECT_FALSE(IsPlainProfileText(std::string("k=a\0b", 5)));
    EXPECT_FALSE(IsPlainProfileText(std::string(kPlainProfileMaxBytes + 1, 'k')));
}

TEST(ProfileRules, WriteIntoAMissingFolderFails) {
    TempFolder dir;
    // The path names a folder that was never created, so WriteString must return false for each
    // implementation.
    const std::string path = dir.File("no-such-folder") + "/x.ini";
    for (const NamedApi& impl : ProfileApisUnderTest())
        EXPECT_FALSE(impl.api->WriteString(path.c_str(), "S", "k", "v")) << impl.name;
}

}  // namespace
