// The rules of the find-a-saying dialog apart from its window: what counts as holding the
// search text, the walk over the flat phrase list, the text copied from the chosen entries,
// and the file and command that show them in the text editor.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "AString.h"
#include "AStringArray.h"

// One Chinese character is the shortest text searched for.
constexpr int kMinSearchBytes = 2;

// True when `text` occurs in `entry` at an even byte offset: an occurrence at an odd offset
// lies across two characters.
bool HoldsAtEvenOffset(const AString& entry, const AString& text);

// The phrases of the flat phrase list (NUL-terminated GBK phrases, ended by an empty one or
// by the end of the data) that hold the text, added to `out`; returns how many.
int FindPhrasesHolding(const unsigned char* data, size_t size, const AString& text,
                       AStringArray& out);

// The chosen entries as copied and shown: each followed by "\r\n".
AString JoinEntries(const std::vector<AString>& entries);

// "FDS", the number in hexadecimal and ".TMP" in the folder (which ends in a backslash).
std::string DetailFileName(const std::string& folder, unsigned number);
constexpr char kDetailEditorName[] = "perwik.exe";
// The command line that opens the file in the editor beside the program; both paths quoted,
// so that a folder with spaces cannot start another program.
std::string DetailEditorCommand(const std::string& folder, const std::string& file);
