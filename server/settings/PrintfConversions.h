// Guard for translated printf formats. A translation comes from a file that anyone can edit;
// used as a format with the English text's arguments, a conversion more, another kind of
// conversion or a %n would read or write memory the caller never passed.
#pragma once

// True when both formats take the same arguments in the same order (each '*' an int, each
// conversion its kind of value) and neither holds %n, a position ("%1$s") or an unknown
// conversion. Flags, widths and precisions may differ.
bool HaveSamePrintfConversions(const char* english, const char* translated);

// The translation when its conversions match the English text's, else the English text.
const char* ChooseSafeFormat(const char* english, const char* translated);
