// Steps of loading, learning, committing and closing whose work belongs to other concerns of
// the engine: the word-dependency maps, the word forecast and the promotion of chosen
// characters. Each stays empty here, in its place in the order, until its concern defines
// it in its own file.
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

void CChnChars::LearnPhraseDependencies(const char*, int, int, int) {}

void CChnChars::SaveDependMap() {}

int CChnChars::PromoteChar(const CandidateRecord&) {
    return 0;
}

int CChnChars::ForecastFromCandidates(CandidateArray&) {
    return 0;
}

void CChnChars::AddForecastContext(const char*, int) {}

int CChnChars::ShowForecastTip(const char*) {
    return 0;
}

void CChnChars::ClearForecast(int) {}
