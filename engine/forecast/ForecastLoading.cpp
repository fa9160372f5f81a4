// Loading and freeing the word forecast's data, and the engine's entry to producing forecast
// texts from a rule.
#include "ChnChars.h"
#include "ForecastResult.h"
#include "ImeSettings.h"

bool CChnChars::IsForecastLoaded() const {
    return m_forecast != nullptr;
}

// Works only on its own locals and the path, so StartForecastLoad can run it on another thread;
// the result is unreadable (nothing to report), readable with error set and data null, or readable
// with data.
ForecastLoad ReadForecastData(const std::string& path) {
    ForecastLoad load;
    DataFileBuffer file;
    load.readable = file.Read(path, DataFileReplacing::Never);
    if (!load.readable) {
        return load;
    }
    auto data = std::make_unique<ForecastData>();
    std::string error;
    if (!data->Read(file.Data(), file.Size(), error)) {
        load.error = path + ": " + error + " (the word forecast is off)";
        return load;
    }
    load.data = std::move(data);
    return load;
}

bool CChnChars::LoadForecastData() {
    return AdoptForecastData(ReadForecastData(m_forecastPath.GetString()));
}

// An empty future, which is not valid, means nothing to wait for: either the forecast setting is
// off or data is already loaded; otherwise the path is turned into a std::string handed to the
// worker.
std::future<ForecastLoad> CChnChars::StartForecastLoad() {
    if (m_settings[ImeIndex::useZiCiForecast] == 0 || IsForecastLoaded()) {
        return {};
    }
    return std::async(std::launch::async, ReadForecastData,
                      std::string(m_forecastPath.GetString()));
}

// An unreadable load returns false silently; a refused one is reported through NoteLoad as an
// optional file; new data clears the capture slots, as FreeForecastData also does.
bool CChnChars::AdoptForecastData(ForecastLoad load) {
    if (!load.readable) {
        return false;  // no forecast data: forecasting stays off without a message
    }
    if (!NoteLoad(load.data != nullptr, kForecastFileName, load.error, DataFileNeed::Optional)) {
        return false;
    }
    m_forecast = std::move(load.data);
    m_captures.Clear();
    return true;
}

void CChnChars::FreeForecastData() {
    m_forecast.reset();
    m_captures.Clear();
    ResetForecastState();
}

// Returns false when no data is loaded; a fresh producer is built per call over the engine's data
// and capture slots, with the Chinese punctuation setting and full-width punctuation conversion.
bool CChnChars::GetForecastResult(const ForecastRule* rule, int firstPart, AStringArray& items,
                                  int section) {
    if (m_forecast == nullptr) {
        return false;
    }
    ForecastProducer producer(
        *m_forecast, m_captures, m_settings[ImeIndex::UseChnPunctMark] != 0,
        [this](char c) { return ToFullWidthPunct(c, 1); },
        [this](const char* text) { m_host.Trace(text); });
    return producer.GetForecastResult(rule, firstPart, items, section);
}
