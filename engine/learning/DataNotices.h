// What the user is told about their own data: a damaged phrase set set aside, a save or a
// learning refused. A notice is a few lines; each text here is one line, the English key of
// its translations in the interface language (the server's language tables hold one per
// shipped language), with at most one printf conversion. Paths stand on lines of their own,
// untranslated.
#pragma once

constexpr const char* kSalvagedSetAsideText =
    "The phrase dictionary you taught could not be read. It is kept unchanged as";
constexpr const char* kSalvagedIndexesBesideText = "with its two index files beside it.";
constexpr const char* kSalvagedPhrasesText =
    "%d learned phrases were recovered from it and are offered again.";
constexpr const char* kNotSetAsideText =
    "The phrase dictionary you taught could not be read, nor set aside:";
constexpr const char* kLeftAsItIsText =
    "It is left as it is; no phrase is learned until it is repaired or removed.";
constexpr const char* kKeptAsideText =
    "They are kept in this file and added to the dictionary at the next start:";
constexpr const char* kPhrasesLostText =
    "%d phrases learned since the last save could not be kept either and are lost.";
constexpr const char* kNotSavedNowText = "Your learned phrases could not be saved just now.";
constexpr const char* kSaveLaterReasonText =
    "The disk may be full or read-only, or another program holds the files.";
constexpr const char* kSavedLaterText = "They are kept and saved again later.";
constexpr const char* kPhraseTextsFullText =
    "The phrase dictionary is full: new phrases are not learned.";
constexpr const char* kPhraseIndexDamagedText =
    "The phrase index is damaged: new phrases are not learned until the next start.";
constexpr const char* kNotLearnedText = "Not learned: %s";
constexpr const char* kLinksSetAsideText =
    "The word links you taught could not be read. They are kept unchanged as";
constexpr const char* kOrderSetAsideText =
    "The character order you taught could not be read. It is kept unchanged as";
constexpr const char* kLearnedAfreshText = "What you teach from now on is kept in a new file.";
constexpr const char* kLinksNotSetAsideText =
    "The word links you taught could not be read, nor set aside:";
constexpr const char* kOrderNotSetAsideText =
    "The character order you taught could not be read, nor set aside:";
constexpr const char* kNothingLearnedIntoText =
    "It is left as it is; nothing is learned into it.";
constexpr const char* kLinksNotSavedText = "Your learned word links could not be saved just now.";
constexpr const char* kOrderNotSavedText =
    "Your learned character order could not be saved just now.";
constexpr const char* kKeptForLaterText = "What was learned is kept and saved again later.";
constexpr const char* kOrderKeptAsideText =
    "It is kept in this file and taken back at the next start:";
constexpr const char* kLostAtExitText = "What was learned since the last save is lost.";
