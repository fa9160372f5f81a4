// Loading and freeing the word forecast's data, and the engine's entry to producing forecast
// texts from a rule.
#include "ChnChars.h"
#include "ForecastResult.h"
#include "ImeSettings.h"

bool CChnChars::IsForecastLoaded() const {
    return m_forecast != nullptr;
}

bool CChnChars::LoadForecastData() {
    DataFileBuffer file;
    if (!file.Read(m_forecastPath.GetString(), DataFileReplacing::Never)) {
        return false;  // no forecast data: forecasting stays off without a message
    }
    ForecastFileContent content;
    std::string error;
    if (!NoteLoad(ReadForecastFile(file.Data(), file.Size(), content, error), kForecastFileName,
                  std::string(m_forecastPath.GetString()) + ": " + error +
                      " (the word forecast is off)",
                  DataFileNeed::Optional)) {
        return false;
    }
    auto data = std::make_unique<ForecastData>();
    data->TakeFrom(content);
    m_forecast = std::move(data);
    m_captures.Clear();
    return true;
}

void CChnChars::FreeForecastData() {
    m_forecast.reset();
    m_captures.Clear();
    ResetForecastState();
}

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
