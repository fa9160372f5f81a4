// The 13 keys the service preserves with the framework's keystroke manager: each key with its
// modifiers, identifier and description, and what pressing it posts to the server. The
// framework hands a preserved key to the service's OnPreservedKey before any key event sink
// sees it, so none of these chords ever reaches the key filter. Portable: the DLL registers
// and dispatches its keys from here, and the key path harness routes a chord as the framework
// does through the same slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A GUID, laid out as the platform's.
struct ServiceGuid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
};
bool SameGuid(const ServiceGuid& a, const ServiceGuid& b);
bool IsNullGuid(const ServiceGuid& guid);

// The framework's modifier bits of a preserved key.
namespace PreservedKeyMod {
constexpr uint32_t Alt = 0x0001;
constexpr uint32_t Control = 0x0002;
constexpr uint32_t Shift = 0x0004;
constexpr uint32_t OnKeyUp = 0x40000;
}  // namespace PreservedKeyMod

// A key and its modifiers, as the framework's preserved-key record holds them.
struct PreservedKey {
    uint32_t vk = 0;
    uint32_t modifiers = 0;
};

// What pressing a preserved key posts to the server's bar window.
struct PreservedKeyPost {
    uint32_t message = 0;  // kCommandMessage or a WM_SRV_* message
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// A growable array over the standard vector.
template <typename T>
class CZeltaIMEArray {
  public:
    virtual ~CZeltaIMEArray() = default;
    T& Append(const T& item) {
        m_items.push_back(item);
        return m_items.back();
    }
    size_t Count() const { return m_items.size(); }
    const T& At(size_t index) const { return m_items.at(index); }

  private:
    std::vector<T> m_items;
};

struct PreservedKeySlot {
    CZeltaIMEArray<PreservedKey> m_keys;
    ServiceGuid m_guid;  // null: an empty slot, neither preserved nor unpreserved
    std::unique_ptr<char16_t[]> m_description;
    uint32_t m_descriptionLength = 0;
};

constexpr size_t kPreservedKeyCount = 13;

class PreservedKeySlots {
  public:
    // Fills every slot from the table, in its order: the identifier, one key, and an owned
    // copy of the description.
    void Fill();

    // A key as the keystroke manager is given it: the modifiers' low 16 bits only, so the
    // two keys stored "on key-up" fire on the press.
    struct Registration {
        ServiceGuid guid;
        PreservedKey key;
        const char16_t* description;
        uint32_t descriptionLength;
    };
    // Every key of every filled slot, in slot order (empty slots are skipped).
    std::vector<Registration> Registrations() const;

    // What the pressed key's identifier posts, by the first slot that holds it; null when
    // none does (a null identifier never matches).
    const PreservedKeyPost* PostFor(const ServiceGuid& guid) const;

    const PreservedKeySlot& Slot(size_t index) const { return m_slots[index]; }

  private:
    PreservedKeySlot m_slots[kPreservedKeyCount];
};
