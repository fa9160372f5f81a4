// The service's preserved keys on one thread manager: the portable table's slots, registered
// with the keystroke manager at activation and unregistered with the key set; a pressed key
// becomes the command or message its row posts to the server.
#pragma once

#include <windows.h>

#include "ComPtr.h"
#include "FrameworkIds.h"
#include "PreservedKeyTable.h"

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
    PreservedKeySlots m_slots;
};
