// Steps of loading, saving and closing whose work belongs to other concerns of the engine:
// the saving of the phrase dictionary, the word-dependency
// maps, the word forecast and the input reset. Each stays empty here, in its place
// in the order, until its concern defines it in its own file.
#include "ChnChars.h"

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
