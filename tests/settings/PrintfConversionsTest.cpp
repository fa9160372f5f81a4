// A translated printf format is used only when it takes the English format's arguments.
#include <gtest/gtest.h>

#include "PrintfConversions.h"

namespace {

struct FormatCase {
    const char* english;
    const char* translated;
    bool isSafe;
};

// Widths, precisions and flags may change, and so may a conversion letter of the same argument
// kind. A changed type, count or order, a %n, an added or dropped star, a length modifier, %p, a
// positional index, a lone trailing % or an unknown letter each make the translation unusable.
const FormatCase kFormatCases[] = {
    {"%d files", "%d Dateien", true},
    {"%d of %s", "%d von %s", true},
    {"%5.2f MB", "%-8.3f MB", true},
    {"%x", "%d", true},  // both take an int
    {"%c", "%d", true},
    {"%*d", "%*x", true},
    {"100%% done", "fertig", true},
    {"%!", "%!", true},
    {"%I64d", "%I64u", true},
    {"no arguments", "keine", true},
    {"%d files", "%s Dateien", false},
    {"%d of %s", "%s von %d", false},
    {"%d", "%d %d", false},
    {"%d %d", "%d", false},
    {"%d", "%d%n", false},
    {"%s", "%n", false},
    {"%*d", "%d", false},
    {"%d", "%.*d", false},
    {"%ld", "%d", false},
    {"%s", "%ls", false},
    {"%p", "%d", false},
    {"%1$s", "%1$s", false},
    {"%d", "%d%", false},
    {"%d", "%y", false},
};

TEST(PrintfConversions, TranslationMustTakeTheSameArguments) {
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.english << "\" -> \"" << c.translated << '"');
        EXPECT_EQ(c.isSafe, HaveSamePrintfConversions(c.english, c.translated));
        // ChooseSafeFormat hands back the translation when it passes the check and the English
        // format otherwise.
        EXPECT_EQ(c.isSafe ? c.translated : c.english, ChooseSafeFormat(c.english, c.translated));
    }
}

}  // namespace
