// Steps of loading, saving and closing whose work belongs to other concerns of the engine:
// the character order lists, the phrase dictionary and its saving, the word-dependency
// maps, the word forecast, v-mode and the input reset. Each stays empty here, in its place
// in the order, until its concern defines it in its own file.
#include "ChnChars.h"

int CChnChars::SaveAutoAdjust() {
    return 0;
}

bool CChnChars::LoadCharOrderDict() {
    return false;
}

bool CChnChars::LoadPhraseData() {
    return false;
}

bool CChnChars::LoadFile(int) {
    return false;
}

bool CChnChars::LoadFirstLetterIndex() {
    return false;
}

bool CChnChars::LoadDependMap() {
    return false;
}

bool CChnChars::IsForecastLoaded() const {
    return false;
}

bool CChnChars::LoadForecastData() {
    return false;
}

void CChnChars::FreeForecastData() {}

void CChnChars::FreeForecastTrees() {}

void CChnChars::ResetForecastState() {}

bool CChnChars::LoadVModeWords() {
    return false;
}

int CChnChars::AddPhrase(const char*, int, int) {
    return 0;
}

int CChnChars::FlushNewPhrases() {
    return 0;
}

int CChnChars::SaveDictionaries(int) {
    return 0;
}

void CChnChars::ResetInput(int, int, int) {}
