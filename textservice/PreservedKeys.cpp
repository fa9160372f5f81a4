// The preserved-key table and its registration. Two rows store "on key-up" in their modifiers,
// but only the low 16 bits reach the keystroke manager, so those keys fire on the press.
#include "PreservedKeys.h"

#include <cwchar>

#include "OemKeys.h"
#include "ServerLink.h"

namespace {

constexpr UINT kModAlt = 0x0001;
constexpr UINT kModControl = 0x0002;
constexpr UINT kModShift = 0x0004;
constexpr UINT kModOnKeyUp = 0x40000;
constexpr int kOemSemicolon = 5;
constexpr int kOemComma = 7;

struct PreservedKeyRow {
    UINT key;  // a virtual key, or 0x100 + an OemKeyTable position
    UINT modifiers;
    GUID guid;
    const wchar_t* description;
    UINT message;  // WM_COMMAND or a WM_SRV_* message
    WPARAM wParam;
    LPARAM lParam;
};

constexpr UINT kOem = 0x100;

const PreservedKeyRow kRows[kPreservedKeyCount] = {
    {'O',
     kModAlt,
     {0x4b62b54b, 0xf828, 0x43b5, {0x90, 0x95, 0xa9, 0x6d, 0xf9, 0xcb, 0xdf, 0x38}},
     L"Chinese/English mode (Alt+O)",
     WM_COMMAND,
     ID_TOGGLE_INPUT_MODE,
     0},
    {'I',
     kModAlt,
     {0x4c802e2c, 0x8140, 0x4436, {0xa5, 0xe5, 0xf7, 0xc5, 0x44, 0xeb, 0xc9, 0xcd}},
     L"Reselect input (Alt+I)",
     WM_COMMAND,
     57765,
     0},
    {'I',
     kModAlt | kModShift,
     {0x4c802e2c, 0x8141, 0x3436, {0xb5, 0xe5, 0xf7, 0xc5, 0x44, 0xeb, 0xc9, 0xcd}},
     L"Reselect input (Alt+I+Shift)",
     WM_COMMAND,
     57765,
     1},
    {kOem + kOemSemicolon,
     kModControl | kModOnKeyUp,
     {0x9a1cc683, 0xf2a7, 0x4701, {0x9c, 0x6e, 0x2d, 0xa6, 0x9a, 0x5c, 0xd4, 0x74}},
     L"Repeat last input (Alt+;)",
     WM_SRV_REPEATINPUT,
     0,
     0},
    {'B',
     kModAlt,
     {0x5a08d6c4, 0x4563, 0x4e46, {0x8d, 0xdb, 0x65, 0xe7, 0x5c, 0x4e, 0x73, 0xa3}},
     L"Double/Single byte (Alt+B)",
     WM_COMMAND,
     57769,
     0},
    {kOem + kOemComma,
     kModAlt,
     {0x175f062e, 0xb961, 0x4aed, {0xa3, 0xdf, 0x59, 0xf7, 0x8a, 0x02, 0x86, 0x2d}},
     L"Chinese/English punctuation (Alt+,)",
     WM_COMMAND,
     57728,
     0},
    // The symbol pane's key is Alt+; (as the menu and the lessons say); the description
    // keeps its own text, like the repeat key's above.
    {kOem + kOemSemicolon,
     kModAlt,
     {0x101011c5, 0xcf72, 0x4f0c, {0xa5, 0x15, 0x15, 0x30, 0x19, 0x59, 0x3f, 0x10}},
     L"Symbol dialog (Alt+.)",
     WM_SRV_SYMBOLINPUT,
     100,
     0},
    {'0',
     kModAlt,
     {0xdd321bcc, 0xa7f8, 0x4561, {0x9b, 0x61, 0x9b, 0x35, 0x08, 0xc9, 0xba, 0x97}},
     L"Jianti Number (Alt+0)",
     WM_COMMAND,
     57720,
     0},
    {'9',
     kModAlt,
     {0x89be500c, 0x9462, 0x4070, {0x9d, 0xb0, 0xb4, 0x67, 0xbb, 0x05, 0x13, 0x27}},
     L"Fanti Number (Alt+9)",
     WM_COMMAND,
     57721,
     0},
    {'X',
     kModAlt,
     {0x6a11d9de, 0x46db, 0x455b, {0xa2, 0x57, 0x2e, 0xb6, 0x15, 0x74, 0x6b, 0xf4}},
     L"Find Zi by parts (Alt+X)",
     WM_COMMAND,
     57786,
     7},
    {'S',
     kModAlt,
     {0xf29c731a, 0xa51e, 0x49fb, {0x8a, 0x3c, 0xee, 0x51, 0x75, 0x29, 0x12, 0xe2}},
     L"Find sayings (Alt+S)",
     WM_COMMAND,
     57782,
     7},
    {'K',
     kModAlt,
     {0xf29c731a, 0xa31e, 0x49fb, {0x8a, 0x3c, 0x3e, 0x51, 0x75, 0x29, 0x12, 0xa2}},
     L"Key map(Alt+K)",
     WM_COMMAND,
     57713,
     0},
    {'J',
     kModControl | kModOnKeyUp,
     {0xf29c731a, 0xa31e, 0x49fb, {0x2a, 0x3c, 0x8e, 0x51, 0x73, 0x29, 0x12, 0xa2}},
     L"Input Jianti/Fanti",
     WM_COMMAND,
     57753,
     0},
};

UINT VirtualKeyOf(UINT key) {
    return key >= kOem ? static_cast<UINT>(OemKeyVk(static_cast<int>(key - kOem))) : key;
}

TF_PRESERVEDKEY Registered(const TF_PRESERVEDKEY& key) {
    return TF_PRESERVEDKEY{key.uVKey, key.uModifiers & 0xFFFF};
}

void FillSlot(PreservedKeySlot& slot, const PreservedKeyRow& row) {
    slot.m_guid = row.guid;
    slot.m_keys.Append(TF_PRESERVEDKEY{VirtualKeyOf(row.key), row.modifiers});
    const size_t length = std::wcslen(row.description);
    slot.m_description.reset(new wchar_t[length + 1]);
    std::wmemcpy(slot.m_description.get(), row.description, length + 1);
    slot.m_descriptionLength = static_cast<ULONG>(length);
}

}  // namespace

bool ProfileKeySet::Setup(ITfThreadMgr* threadMgr,
                          LANGID langId,
                          const GUID& profile,
                          TfClientId clientId) {
    if (threadMgr == nullptr && clientId == TF_CLIENTID_NULL) {
        return false;
    }
    m_langId = langId;
    m_profileGuid = profile;
    m_clientId = clientId;
    m_threadMgr = ComPtr<ITfThreadMgr>::Share(threadMgr);
    for (size_t i = 0; i < kPreservedKeyCount; ++i) {
        FillSlot(m_slots[i], kRows[i]);
    }
    ComPtr<ITfKeystrokeMgr> keystrokes = m_threadMgr.As<ITfKeystrokeMgr>(IID_ITfKeystrokeMgr);
    if (!keystrokes) {
        return true;
    }
    for (const PreservedKeySlot& slot : m_slots) {
        if (IsEqualGUID(slot.m_guid, GUID_NULL)) {
            continue;
        }
        for (size_t k = 0; k < slot.m_keys.Count(); ++k) {
            const TF_PRESERVEDKEY key = Registered(slot.m_keys.At(k));
            keystrokes->PreserveKey(m_clientId, slot.m_guid, &key, slot.m_description.get(),
                                    slot.m_descriptionLength);
        }
    }
    return true;
}

ProfileKeySet::~ProfileKeySet() {
    // Unpreserved on the thread manager that preserved them; a freshly created one is not
    // always the same object.
    ComPtr<ITfKeystrokeMgr> keystrokes = m_threadMgr.As<ITfKeystrokeMgr>(IID_ITfKeystrokeMgr);
    if (!keystrokes) {
        return;
    }
    for (const PreservedKeySlot& slot : m_slots) {
        if (IsEqualGUID(slot.m_guid, GUID_NULL)) {
            continue;
        }
        for (size_t k = 0; k < slot.m_keys.Count(); ++k) {
            const TF_PRESERVEDKEY key = Registered(slot.m_keys.At(k));
            keystrokes->UnpreserveKey(slot.m_guid, &key);
        }
    }
}

bool ProfileKeySet::DispatchPreservedKey(const GUID& guid) const {
    for (size_t i = 0; i < kPreservedKeyCount; ++i) {
        if (!IsEqualGUID(m_slots[i].m_guid, GUID_NULL) && IsEqualGUID(m_slots[i].m_guid, guid)) {
            PostToServer(kRows[i].message, kRows[i].wParam, kRows[i].lParam);
            return true;
        }
    }
    return false;
}
