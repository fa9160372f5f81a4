// An engine with the word forecast on over a small "fccdic.bin" written by the format's own
// writer; texts are written in UTF-8 in the tests and committed as GBK.
#pragma once

#include <string>
#include <vector>

#include "CharDataFixture.h"
#include "EngineFixture.h"
#include "ForecastFixture.h"

inline ForecastRuleNode* AddLiteral(ForecastRuleNodeList& list,
                                    const char* utf8,
                                    const char* endChars = "") {
    return AddRule(list, kRuleLiteral, Gbk(utf8).c_str(), endChars);
}

inline void IndexRule(ForecastFileContent& content,
                      int section,
                      const char* firstCharUtf8,
                      uint32_t rule) {
    content.sections[section].index.push_back({ValueOf(PairKey(firstCharUtf8)), {rule}});
}

class ForecastEngine : public EngineFixture {
  protected:
    void Load(const ForecastFileContent& content) {
        std::vector<uint8_t> bytes;
        ::WriteForecastFile(content, bytes);
        folder.Write(kForecastFileName, std::string(bytes.begin(), bytes.end()));
        settings[ImeIndex::useZiCiForecast] = 1;
        settings[ImeIndex::UseChnPunctMark] = 1;
        Open();
        ASSERT_NE(nullptr, engine.m_forecast);
    }

    // Commits text as the selection does: emitted, added to the context, forecast shown.
    void Commit(const char* utf8) {
        const std::string gbk = Gbk(utf8);
        engine.EmitText(0, gbk.c_str(), static_cast<int>(gbk.size()), 0);
    }

    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        for (int i = 0; i < engine.m_forecastItems.GetSize(); ++i) {
            const AString& item = engine.m_forecastItems[i];
            items.emplace_back(item.GetString(), static_cast<size_t>(item.GetByteLength()));
        }
        return items;
    }

    std::vector<std::string> GbkList(std::vector<const char*> utf8) const {
        std::vector<std::string> out;
        for (const char* text : utf8) {
            out.push_back(Gbk(text));
        }
        return out;
    }

    std::string LastEmitted() const {
        for (auto it = host.calls.rbegin(); it != host.calls.rend(); ++it) {
            if (it->rfind("WriteImeStr(", 0) == 0) {
                return it->substr(12, it->size() - 13);
            }
        }
        return "";
    }
};
