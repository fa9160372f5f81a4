// Loading the character order list the setting picks and the syllable key table, and
// writing the learned order back to "flatAuto.dic".
#include "CharOrderList.h"
#include "ChnChars.h"
#include "ImeSettings.h"
#include "PyKeyTable.h"

bool CChnChars::LoadCharOrderDict() {
    const CharOrderPaths paths{m_fixedOrderPath.GetString(), m_adjustedOrderPath.GetString(),
                               m_autoOrderPath.GetString()};
    uint16_t width = static_cast<uint16_t>(m_charRecordWidth);
    bool needsSave = false;
    std::string error;
    if (!LoadCharOrderList(paths, m_settings[ImeIndex::candidateOrderChoice], m_charList, width,
                           needsSave, error)) {
        m_host.Trace(error.c_str());
        return false;
    }
    m_charRecordWidth = width;
    m_charListSize = static_cast<int>(m_charList.Size());
    if (needsSave) {
        m_charOrderDirty = 1;
        SaveAutoAdjust();
    }
    auto buckets = std::make_unique<BucketTable>();
    if (!LoadPyKeyTable(m_pyKeysPath.GetString(), m_pyKeys, *buckets, error)) {
        m_host.Trace(error.c_str());
        return false;
    }
    m_pyKeyBuckets = std::move(buckets);
    return true;
}

int CChnChars::SaveAutoAdjust() {
    if (m_charOrderDirty == 0 || m_settings[ImeIndex::candidateOrderChoice] != kAutoOrder) {
        return 0;
    }
    std::string error;
    if (!SaveAutoOrderList(m_autoOrderPath.GetString(), m_charList,
                           static_cast<uint16_t>(m_charRecordWidth), error)) {
        m_host.Trace(error.c_str());
        return 0;  // the flag stays: the next save tries again
    }
    m_charOrderDirty = 0;
    return 1;
}
