// The learned character order of two processes sharing one folder: before "flatAuto.dic" is
// written, the order another process saved since this one last loaded or saved it is merged
// in (under the save lock), so that neither overwrites what the other learned.
#include "CharOrderList.h"
#include "CharOrderMerge.h"
#include "ChnChars.h"
#include "FileBytes.h"
#include "PyKeyTable.h"

namespace {

// Larger than any learned list: a larger file is not one to merge.
constexpr size_t kMaxCharOrderBytes = size_t{4} << 20;

}  // namespace

void CChnChars::MergeCharOrderSavedElsewhere() {
    std::vector<uint8_t> theirs;
    if (m_pyKeys.IsEmpty() || m_charRecordWidth != kAutoRecordWidth ||
        !ReadFileBytes(m_autoOrderPath.GetString(), kMaxCharOrderBytes, theirs) ||
        theirs == m_charOrderOnDisk || theirs.size() != m_charList.Size()) {
        return;  // nothing new, or not a learned list of the same characters
    }
    if (MergeLearnedCharOrder(m_charList, theirs, PyKeyBlocks(m_pyKeys.Data(), m_pyKeys.Size()),
                              m_charRaisesSinceSaved) > 0) {
        m_host.Trace("The character order saved by another process was merged before this save");
    }
    m_charOrderOnDisk = std::move(theirs);
}
