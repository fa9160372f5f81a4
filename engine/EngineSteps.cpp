// Steps of loading and closing whose work belongs to other concerns of the engine: the word
// forecast and the input reset. Each stays empty here, in its place in the order, until its
// concern defines it in its own file.
#include "ChnChars.h"

bool CChnChars::IsForecastLoaded() const {
    return false;
}

bool CChnChars::LoadForecastData() {
    return false;
}

void CChnChars::FreeForecastData() {}

void CChnChars::FreeForecastTrees() {}

void CChnChars::ResetForecastState() {}

void CChnChars::ResetInput(int, int, int) {}
