// The 13 preserved keys the service registers with the keystroke manager; each, when pressed,
// becomes a command or message posted to the server.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ComPtr.h"
#include "FrameworkIds.h"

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
    CZeltaIMEArray<TF_PRESERVEDKEY> m_keys;
    GUID m_guid = GUID_NULL;  // GUID_NULL: an empty slot, neither preserved nor unpreserved
    std::unique_ptr<wchar_t[]> m_description;
    ULONG m_descriptionLength = 0;
};

constexpr size_t kPreservedKeyCount = 13;

class ProfileKeySet {
  public:
    ProfileKeySet() = default;
    ProfileKeySet(const ProfileKeySet&) = delete;
    ProfileKeySet& operator=(const ProfileKeySet&) = delete;
    // Unpreserves every key on the thread manager it was registered with.
    ~ProfileKeySet();

    // Fills the slots and preserves their keys; false when there is neither a thread manager
    // nor a client id.
    bool Setup(ITfThreadMgr* threadMgr, LANGID langId, const GUID& profile, TfClientId clientId);
    bool Matches(LANGID langId, const GUID& profile) const {
        return langId == m_langId && IsEqualGUID(profile, m_profileGuid);
    }
    // Posts the pressed key's message to the server; false (not eaten) when no slot matches.
    bool DispatchPreservedKey(const GUID& guid) const;

  private:
    LANGID m_langId = static_cast<LANGID>(-1);
    GUID m_profileGuid = GUID_NULL;
    TfClientId m_clientId = TF_CLIENTID_NULL;
    ComPtr<ITfThreadMgr> m_threadMgr;
    PreservedKeySlot m_slots[kPreservedKeyCount];
};
