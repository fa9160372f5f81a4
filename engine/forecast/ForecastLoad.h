// "fccdic.bin" read apart from the engine, so that it can be done on a thread of its own; the
// engine then takes the data over or reports the refusal.
#pragma once

#include <memory>
#include <string>

#include "ForecastData.h"

struct ForecastLoad {
    bool readable = false;  // false: no file, nothing to report
    std::string error;      // why a readable file was refused, naming it
    std::unique_ptr<ForecastData> data;
};
ForecastLoad ReadForecastData(const std::string& path);
