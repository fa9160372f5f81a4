// Steps of loading, committing and closing whose work belongs to other concerns of the
// engine: the word forecast and the promotion of chosen characters. Each stays empty here,
// in its place in the order, until its concern defines it in its own file.
#include "ChnChars.h"

void CChnChars::FreeForecastTrees() {}

void CChnChars::ResetForecastState() {}

int CChnChars::PromoteChar(const CandidateRecord&) {
    return 0;
}

void CChnChars::AddForecastContext(const char*, int) {}

int CChnChars::ShowForecastTip(const char*) {
    return 0;
}

void CChnChars::ClearForecast(int) {}
