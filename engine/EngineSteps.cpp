// Steps of loading, saving, learning and closing whose work belongs to other concerns of the
// engine: the word-dependency maps, the word forecast and the input reset. Each
// stays empty here, in its place in the order, until its concern defines it in its own file.
#include "ChnChars.h"

bool CChnChars::LoadDependMap() {
    return false;
}

void CChnChars::FreeForecastTrees() {}

void CChnChars::ResetForecastState() {}

void CChnChars::LearnPhraseDependencies(const char*, int, int, int) {}

void CChnChars::SaveDependMap() {}

void CChnChars::ResetInput(int, int, int) {}
