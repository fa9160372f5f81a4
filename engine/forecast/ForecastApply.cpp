// The engine's entries to forecast matching: an attempt over the loaded rules with the
// engine's capture slots and forecast state.
#include "ChnChars.h"
#include "ForecastRun.h"
#include "ImeSettings.h"

namespace {

// Each call builds a fresh run over the engine's loaded rules, capture slots and forecast state;
// the Chinese punctuation setting is read once, here, marks come from ForecastMarkOf with 1, and
// traces go to the host.
ForecastRun MakeForecastRun(CChnChars& engine) {
    ForecastRunState state{engine.m_forecastState, engine.m_forecastMatchEnd,
                           engine.m_forecastKeepRequest, engine.m_forecastRuleFlags};
    EngineHost& host = engine.Host();
    return ForecastRun(
        *engine.m_forecast, engine.m_captures, state,
        engine.Settings()[ImeIndex::UseChnPunctMark] != 0,
        [&engine](char c) { return engine.ForecastMarkOf(c, 1); },
        [&host](const char* text) { host.Trace(text); });
}

}  // namespace

int CChnChars::ForecastFromBuffer(const char* text, int position, int end) {
    if (m_forecast == nullptr) {
        return 0;
    }
    // Items gather in a local array, so a failed run leaves m_forecastItems as they were; only a
    // success replaces them and returns 1.
    AStringArray items;
    ForecastRun run = MakeForecastRun(*this);
    if (!run.FromBuffer(text, position, end, items)) {
        return 0;
    }
    m_forecastItems = items;
    return 1;
}

int CChnChars::ApplyForecastRule(const char* text,
                                 int start,
                                 int end,
                                 AStringArray& items,
                                 int section,
                                 int rule,
                                 int continuation) {
    // With no rules loaded this returns 0; otherwise 1 when the rule applied, its items left in
    // the caller's array.
    if (m_forecast == nullptr) {
        return 0;
    }
    ForecastRun run = MakeForecastRun(*this);
    return run.Apply(text, start, end, items, section, rule, continuation != 0) ? 1 : 0;
}
