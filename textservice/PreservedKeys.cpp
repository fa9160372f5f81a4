// Registration of the preserved keys with the keystroke manager and their dispatch; the keys,
// their identifiers and the command each hands the server are the portable table's.
#include "PreservedKeys.h"

#include <algorithm>
#include <iterator>

#include "ServerLink.h"

namespace {

// Lets a row's kCommandMessage be posted unchanged as WM_COMMAND, and lets char16_t descriptions
// be passed where the framework takes WCHAR text.
static_assert(kCommandMessage == WM_COMMAND);
static_assert(sizeof(char16_t) == sizeof(WCHAR));

// Field-by-field conversions between the portable identifier and the platform GUID, in both
// directions.
GUID ToGuid(const ServiceGuid& guid) {
    GUID result;
    result.Data1 = guid.data1;
    result.Data2 = guid.data2;
    result.Data3 = guid.data3;
    std::copy(std::begin(guid.data4), std::end(guid.data4), result.Data4);
    return result;
}

ServiceGuid ToServiceGuid(const GUID& guid) {
    ServiceGuid result;
    result.data1 = guid.Data1;
    result.data2 = guid.Data2;
    result.data3 = guid.Data3;
    std::copy(std::begin(guid.Data4), std::end(guid.Data4), result.data4);
    return result;
}

TF_PRESERVEDKEY ToFrameworkKey(const PreservedKey& key) {
    return TF_PRESERVEDKEY{key.vk, key.modifiers};
}

}  // namespace

bool ProfileKeySet::Setup(ITfThreadMgr* threadMgr,
                          LANGID langId,
                          const GUID& profile,
                          TfClientId clientId) {
    // Only the absence of both fails. Without a keystroke manager, the slots are still filled and
    // Setup reports success with no key preserved.
    if (threadMgr == nullptr && clientId == TF_CLIENTID_NULL) {
        return false;
    }
    m_langId = langId;
    m_profileGuid = profile;
    m_clientId = clientId;
    m_threadMgr = ComPtr<ITfThreadMgr>::Share(threadMgr);
    m_slots.Fill();
    ComPtr<ITfKeystrokeMgr> keystrokes = m_threadMgr.As<ITfKeystrokeMgr>(IID_ITfKeystrokeMgr);
    if (!keystrokes) {
        return true;
    }
    // Each registration is preserved under the client id stored above, with the modifiers already
    // masked to 16 bits.
    for (const PreservedKeySlots::Registration& entry : m_slots.Registrations()) {
        const TF_PRESERVEDKEY key = ToFrameworkKey(entry.key);
        keystrokes->PreserveKey(m_clientId, ToGuid(entry.guid), &key,
                                reinterpret_cast<const WCHAR*>(entry.description),
                                entry.descriptionLength);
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
    // The list is rebuilt from the same slots with the same mask, so each unpreserve names exactly
    // the key and identifier that were preserved.
    for (const PreservedKeySlots::Registration& entry : m_slots.Registrations()) {
        const TF_PRESERVEDKEY key = ToFrameworkKey(entry.key);
        keystrokes->UnpreserveKey(ToGuid(entry.guid), &key);
    }
}

bool ProfileKeySet::DispatchPreservedKey(const GUID& guid) const {
    // An identifier held by no slot yields false, so the key counts as not eaten.
    const PreservedKeyPost* post = m_slots.PostFor(ToServiceGuid(guid));
    if (post == nullptr) {
        return false;
    }
    CommandServer(post->message, post->wParam, post->lParam);
    return true;
}
