// The preserved-key table. Two rows store "on key-up" in their modifiers, but only the low 16
// bits reach the keystroke manager, so those keys fire on the press. Two descriptions name
// another key than the one registered; they are registered as written.
#include "PreservedKeyTable.h"

#include <algorithm>

#include "OemKeys.h"
#include "ServerProtocol.h"

namespace {

using namespace PreservedKeyMod;

// Positions in OemKeyTable, turned into virtual keys by VirtualKeyOf.
constexpr int kOemSemicolon = 5;
constexpr int kOemComma = 7;
constexpr uint32_t kOem = 0x100;  // a key of kOem + n is OemKeyTable[n]
// Control | OnKeyUp is 0x40002; masked to the low 16 bits it registers as plain Control (0x0002),
// because OnKeyUp lies above the mask.
constexpr uint32_t kRegisteredModifierBits = 0xFFFF;

// One row per slot: the row at index i fills slot i, and PostFor relies on that order to map a
// slot back to its row's post.
struct PreservedKeyRow {
    uint32_t key;  // a virtual key, or kOem + an OemKeyTable position
    uint32_t modifiers;
    ServiceGuid guid;
    const char16_t* description;
    PreservedKeyPost post;
};

// Exactly kPreservedKeyCount rows. 'I' and the semicolon position each appear twice; the rows
// differ in their modifiers and identifiers, so each chord is preserved separately.
const PreservedKeyRow kRows[kPreservedKeyCount] = {
    {'O',
     Alt,
     {0x4b62b54b, 0xf828, 0x43b5, {0x90, 0x95, 0xa9, 0x6d, 0xf9, 0xcb, 0xdf, 0x38}},
     u"Chinese/English mode (Alt+O)",
     {kCommandMessage, ID_TOGGLE_INPUT_MODE, 0}},
    {'I',
     Alt,
     {0x4c802e2c, 0x8140, 0x4436, {0xa5, 0xe5, 0xf7, 0xc5, 0x44, 0xeb, 0xc9, 0xcd}},
     u"Reselect input (Alt+I)",
     {kCommandMessage, ID_ALT_MINUS_KEY, 0}},
    {'I',
     Alt | Shift,
     {0x4c802e2c, 0x8141, 0x3436, {0xb5, 0xe5, 0xf7, 0xc5, 0x44, 0xeb, 0xc9, 0xcd}},
     u"Reselect input (Alt+I+Shift)",
     {kCommandMessage, ID_ALT_MINUS_KEY, kItemChangeReverse}},
    {kOem + kOemSemicolon,
     Control | OnKeyUp,
     {0x9a1cc683, 0xf2a7, 0x4701, {0x9c, 0x6e, 0x2d, 0xa6, 0x9a, 0x5c, 0xd4, 0x74}},
     u"Repeat last input (Alt+;)",
     {WM_SRV_REPEATINPUT, 0, 0}},
    {'B',
     Alt,
     {0x5a08d6c4, 0x4563, 0x4e46, {0x8d, 0xdb, 0x65, 0xe7, 0x5c, 0x4e, 0x73, 0xa3}},
     u"Double/Single byte (Alt+B)",
     {kCommandMessage, ID_FULL_SIZE, 0}},
    {kOem + kOemComma,
     Alt,
     {0x175f062e, 0xb961, 0x4aed, {0xa3, 0xdf, 0x59, 0xf7, 0x8a, 0x02, 0x86, 0x2d}},
     u"Chinese/English punctuation (Alt+,)",
     {kCommandMessage, ID_CHN_PUNCT_MARK, 0}},
    // The symbol pane's key is Alt+; (as the menu and the lessons say); the description
    // keeps its own text, like the repeat key's above.
    {kOem + kOemSemicolon,
     Alt,
     {0x101011c5, 0xcf72, 0x4f0c, {0xa5, 0x15, 0x15, 0x30, 0x19, 0x59, 0x3f, 0x10}},
     u"Symbol dialog (Alt+.)",
     {WM_SRV_SYMBOLINPUT, kSymbolInputRequest, 0}},
    {'0',
     Alt,
     {0xdd321bcc, 0xa7f8, 0x4561, {0x9b, 0x61, 0x9b, 0x35, 0x08, 0xc9, 0xba, 0x97}},
     u"Jianti Number (Alt+0)",
     {kCommandMessage, ID_CHINESE_NUMBER, 0}},
    {'9',
     Alt,
     {0x89be500c, 0x9462, 0x4070, {0x9d, 0xb0, 0xb4, 0x67, 0xbb, 0x05, 0x13, 0x27}},
     u"Fanti Number (Alt+9)",
     {kCommandMessage, ID_TRAD_CHINESE_NUMBER, 0}},
    {'X',
     Alt,
     {0x6a11d9de, 0x46db, 0x455b, {0xa2, 0x57, 0x2e, 0xb6, 0x15, 0x74, 0x6b, 0xf4}},
     u"Find Zi by parts (Alt+X)",
     {kCommandMessage, ID_FIND_BY_PARTS, kToolAskedByHotKey}},
    {'S',
     Alt,
     {0xf29c731a, 0xa51e, 0x49fb, {0x8a, 0x3c, 0xee, 0x51, 0x75, 0x29, 0x12, 0xe2}},
     u"Find sayings (Alt+S)",
     {kCommandMessage, ID_FIND_SAYING, kToolAskedByHotKey}},
    {'K',
     Alt,
     {0xf29c731a, 0xa31e, 0x49fb, {0x8a, 0x3c, 0x3e, 0x51, 0x75, 0x29, 0x12, 0xa2}},
     u"Key map(Alt+K)",
     {kCommandMessage, ID_SHOW_KEYMAP, 0}},
    {'J',
     Control | OnKeyUp,
     {0xf29c731a, 0xa31e, 0x49fb, {0x2a, 0x3c, 0x8e, 0x51, 0x73, 0x29, 0x12, 0xa2}},
     u"Input Jianti/Fanti",
     {kCommandMessage, ID_TOGGLE_TRADITIONAL, 0}},
};

// Values at or above kOem are OEM table positions resolved through OemKeyVk: kOem + 5 looks up
// position 5. Lower values are already virtual keys, so 'O' stays 0x4F.
uint32_t VirtualKeyOf(uint32_t key) {
    return key >= kOem ? static_cast<uint32_t>(OemKeyVk(static_cast<int>(key - kOem))) : key;
}

// Counts char16_t units up to the terminator, which is not counted; the text must be terminated.
size_t TextLength(const char16_t* text) {
    size_t length = 0;
    while (text[length] != u'\0') {
        ++length;
    }
    return length;
}

}  // namespace

// Compares field by field, and the eight trailing bytes one by one.
bool SameGuid(const ServiceGuid& a, const ServiceGuid& b) {
    return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
           std::equal(a.data4, a.data4 + 8, b.data4);
}

bool IsNullGuid(const ServiceGuid& guid) {
    return SameGuid(guid, ServiceGuid{});
}

// Each call appends one key to every slot, so a second Fill leaves two copies of each key and
// Registrations would list each key twice.
void PreservedKeySlots::Fill() {
    for (size_t i = 0; i < kPreservedKeyCount; ++i) {
        const PreservedKeyRow& row = kRows[i];
        PreservedKeySlot& slot = m_slots[i];
        slot.m_guid = row.guid;
        slot.m_keys.Append(PreservedKey{VirtualKeyOf(row.key), row.modifiers});
        const size_t length = TextLength(row.description);
        // The copy keeps the terminator while the stored length leaves it out: "Key map(Alt+K)"
        // has 14 units, so 15 are allocated.
        slot.m_description.reset(new char16_t[length + 1]);
        std::copy(row.description, row.description + length + 1, slot.m_description.get());
        slot.m_descriptionLength = static_cast<uint32_t>(length);
    }
}

std::vector<PreservedKeySlots::Registration> PreservedKeySlots::Registrations() const {
    std::vector<Registration> registrations;
    for (const PreservedKeySlot& slot : m_slots) {
        // A slot whose identifier is null has no keys to register, whether or not it was filled.
        if (IsNullGuid(slot.m_guid)) {
            continue;
        }
        for (size_t k = 0; k < slot.m_keys.Count(); ++k) {
            const PreservedKey& key = slot.m_keys.At(k);
            // The description pointer belongs to the slot and stays valid only while these slots
            // live.
            registrations.push_back({slot.m_guid,
                                     {key.vk, key.modifiers & kRegisteredModifierBits},
                                     slot.m_description.get(),
                                     slot.m_descriptionLength});
        }
    }
    return registrations;
}

const PreservedKeyPost* PreservedKeySlots::PostFor(const ServiceGuid& guid) const {
    for (size_t i = 0; i < kPreservedKeyCount; ++i) {
        // Linear search over the slots, where the first match wins. The result points into the
        // static table, so it outlives the slots.
        if (!IsNullGuid(m_slots[i].m_guid) && SameGuid(m_slots[i].m_guid, guid)) {
            return &kRows[i].post;
        }
    }
    return nullptr;
}
