// Fake framework objects for driving the text service without the system's framework: a
// one-line document with a selection, ranges over it, compositions, a context that grants
// edit sessions, a thread manager that routes keys the way the framework does, and a
// profile manager whose current language the test chooses.
#pragma once

#include <windows.h>

#include <olectl.h>

#include <map>
#include <string>
#include <vector>

#include "FrameworkIds.h"
#include "FrameworkStubs.h"

// A reference count for a fake; the test owns the first reference.
#define FAKE_REFCOUNT()                       \
    LONG m_refs = 1;                          \
    STDMETHODIMP_(ULONG) AddRef() override {  \
        return ++m_refs;                      \
    }                                         \
    STDMETHODIMP_(ULONG) Release() override { \
        const LONG left = --m_refs;           \
        if (left == 0) {                      \
            delete this;                      \
        }                                     \
        return static_cast<ULONG>(left);      \
    }

// Each context grants its own edit cookie, as the framework does: a cookie is good only for the
// context whose session it came from.
inline TfEditCookie NextEditCookie() {
    // One counter for every context in the process: the first context constructed gets cookie 1
    // and the next gets 2, so two contexts never share a cookie and a cookie from one is refused
    // by the other.
    static TfEditCookie last = 0;
    return ++last;
}

// Shared by reference among ranges, compositions, views and the context, so it must outlive them
// all. selStart and selEnd are offsets into text, and the three counters are what tests read back.
struct FakeDocument {
    std::wstring text;
    LONG selStart = 0;
    LONG selEnd = 0;
    int compositionsStarted = 0;
    int compositionsEnded = 0;
    int openCompositions = 0;
    // Every view returns this rectangle from GetTextExt, whatever range it is asked about.
    RECT textExtent = {100, 200, 110, 220};
};

// A range is only a pair of offsets into the shared document. Edits made through one range do not
// shift other ranges over the same text.
class FakeRange : public StubTfRange {
  public:
    FAKE_REFCOUNT()
    FakeRange(FakeDocument& doc, LONG start, LONG end) : m_doc(doc), m_start(start), m_end(end) {}
    virtual ~FakeRange() = default;

    LONG Start() const { return m_start; }
    LONG End() const { return m_end; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfRange)) {
            *out = static_cast<ITfRange*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Replaces the span [start, end) with count characters, then moves end to fit. For example, on
    // "abcd" with range [1,3), SetText("XYZ", 3) gives "aXYZd" and the range becomes [1,4).
    STDMETHODIMP SetText(TfEditCookie, DWORD, const WCHAR* text, LONG count) override {
        m_doc.text.replace(static_cast<size_t>(m_start), static_cast<size_t>(m_end - m_start), text,
                           static_cast<size_t>(count));
        m_end = m_start + count;
        return S_OK;
    }
    // The clone starts with its own reference count of 1, which belongs to the caller. Moving it
    // later leaves this range unchanged.
    STDMETHODIMP Clone(ITfRange** out) override {
        *out = new FakeRange(m_doc, m_start, m_end);
        return S_OK;
    }
    // TF_ANCHOR_END collapses onto the end and any other anchor collapses onto the start. For
    // example, [2,5) becomes [5,5) or [2,2).
    STDMETHODIMP Collapse(TfEditCookie, TfAnchor anchor) override {
        if (anchor == TF_ANCHOR_END) {
            m_start = m_end;
        } else {
            m_end = m_start;
        }
        return S_OK;
    }
    STDMETHODIMP CompareStart(TfEditCookie,
                              ITfRange* with,
                              TfAnchor anchor,
                              LONG* result) override {
        // `with` must be a FakeRange; the cast does not check. For example, start 3 against the
        // other's end 5 sets *result to -1.
        const auto* other = static_cast<FakeRange*>(with);
        *result = Sign(m_start - (anchor == TF_ANCHOR_START ? other->m_start : other->m_end));
        return S_OK;
    }
    // Same as CompareStart, but compares this range's end instead of its start.
    STDMETHODIMP CompareEnd(TfEditCookie, ITfRange* with, TfAnchor anchor, LONG* result) override {
        const auto* other = static_cast<FakeRange*>(with);
        *result = Sign(m_end - (anchor == TF_ANCHOR_START ? other->m_start : other->m_end));
        return S_OK;
    }

  private:
    static LONG Sign(LONG value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

    FakeDocument& m_doc;
    LONG m_start;
    LONG m_end;
};

// Counts itself in the document for its whole life and holds references on its range and on its
// owner sink.
class FakeComposition : public StubTfComposition {
  public:
    FAKE_REFCOUNT()
    // The owner's sink is held until the composition ends.
    FakeComposition(FakeDocument& doc,
                    FakeRange* range,
                    TfEditCookie cookie,
                    ITfCompositionSink* owner)
        : m_doc(doc), m_range(range), m_cookie(cookie), m_owner(owner) {
        // The range is released only in the destructor, not in End, so GetRange keeps working
        // after the composition ends.
        m_range->AddRef();
        // The owner may be null, and each later use checks for that.
        if (m_owner != nullptr) {
            m_owner->AddRef();
        }
        ++m_doc.compositionsStarted;
        ++m_doc.openCompositions;
    }
    virtual ~FakeComposition() {
        m_range->Release();
        ReleaseOwner();
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfComposition)) {
            *out = static_cast<ITfComposition*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Returns a clone, so the caller can move the returned range without moving the composition's
    // own range.
    STDMETHODIMP GetRange(ITfRange** out) override { return m_range->Clone(out); }
    // Only a session of the composition's own context may end it.
    STDMETHODIMP EndComposition(TfEditCookie cookie) override {
        // m_cookie is the cookie of the context that started the composition, so a session from
        // another context gets TF_E_NOLOCK.
        if (cookie != m_cookie) {
            return TF_E_NOLOCK;
        }
        // End runs only once, so a second EndComposition still returns S_OK but leaves the
        // counters unchanged.
        End();
        return S_OK;
    }

    bool IsEnded() const { return m_isEnded; }
    // The application ends the composition: its owner hears of it while it may still write
    // (with `cookie`), then it is over.
    void TerminateByApplication() {
        // A composition that is already over is not reported to its owner a second time.
        if (m_isEnded) {
            return;
        }
        if (m_owner != nullptr) {
            // The owner hears of the end before End runs. At that point the composition still
            // holds the owner, and the counters still show the composition as open.
            m_owner->OnCompositionTerminated(m_cookie, this);
        }
        End();
    }

  private:
    // The flag makes the counter changes happen once, however End is reached. Releasing the owner
    // here means an ended composition no longer keeps its sink alive.
    void End() {
        if (!m_isEnded) {
            m_isEnded = true;
            ++m_doc.compositionsEnded;
            --m_doc.openCompositions;
            ReleaseOwner();
        }
    }
    // Setting the pointer to null lets the destructor call this after End without a second
    // Release.
    void ReleaseOwner() {
        if (m_owner != nullptr) {
            m_owner->Release();
            m_owner = nullptr;
        }
    }

    FakeDocument& m_doc;
    FakeRange* m_range;
    TfEditCookie m_cookie;
    // This is an owned reference until End or destruction, and null after that.
    ITfCompositionSink* m_owner;
    bool m_isEnded = false;
};

// Advised sinks by interface, as ITfSource keeps them.
class SinkTable {
  public:
    // Releases every sink that is still advised, so a sink that was never unadvised lives as long
    // as the table.
    ~SinkTable() {
        for (auto& entry : m_sinks) {
            entry.second.sink->Release();
        }
    }
    // Cookies count up from 1 within each table. The same sink can be advised more than once,
    // getting a new cookie each time.
    HRESULT Advise(REFIID iid, IUnknown* sink, DWORD* cookie) {
        sink->AddRef();
        *cookie = ++m_lastCookie;
        m_sinks[*cookie] = Entry{iid, sink};
        return S_OK;
    }
    // A cookie that was never handed out, or has already been removed, gets
    // CONNECT_E_NOCONNECTION.
    HRESULT Unadvise(DWORD cookie) {
        auto found = m_sinks.find(cookie);
        if (found == m_sinks.end()) {
            return CONNECT_E_NOCONNECTION;
        }
        found->second.sink->Release();
        m_sinks.erase(found);
        return S_OK;
    }
    int CountOf(REFIID iid) const {
        int count = 0;
        for (const auto& entry : m_sinks) {
            count += IsEqualIID(entry.second.iid, iid) ? 1 : 0;
        }
        return count;
    }
    size_t Count() const { return m_sinks.size(); }
    // Returns the matching sink with the lowest cookie, which is the earliest one advised, and
    // does not AddRef it. The stored pointer is cast as it is, so it is only usable as a T if it
    // was advised as that interface.
    template <typename T>
    T* Find(REFIID iid) const {
        for (const auto& entry : m_sinks) {
            if (IsEqualIID(entry.second.iid, iid)) {
                return static_cast<T*>(entry.second.sink);
            }
        }
        return nullptr;
    }

  private:
    struct Entry {
        IID iid;
        IUnknown* sink;
    };
    // The map is ordered by cookie, which is what gives Find its earliest-first order.
    std::map<DWORD, Entry> m_sinks;
    DWORD m_lastCookie = 0;
};

class FakeContextView : public StubTfContextView {
  public:
    FAKE_REFCOUNT()
    explicit FakeContextView(FakeDocument& doc) : m_doc(doc) {}
    virtual ~FakeContextView() = default;
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfContextView)) {
            *out = static_cast<ITfContextView*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The text extent is never reported as clipped. The range argument and cookie are ignored.
    STDMETHODIMP GetTextExt(TfEditCookie, ITfRange*, RECT* rect, WINBOOL* clipped) override {
        *rect = m_doc.textExtent;
        *clipped = FALSE;
        return S_OK;
    }
    STDMETHODIMP GetWnd(HWND* window) override {
        *window = nullptr;
        return S_OK;
    }

  private:
    FakeDocument& m_doc;
};

class FakeDocumentMgr;

// One object answers four interfaces, one for each stub base. Each context owns the single edit
// cookie that its sessions receive.
class FakeContext : public StubTfContext,
                    public StubTfInsertAtSelection,
                    public StubTfContextComposition,
                    public StubTfSource {
  public:
    FAKE_REFCOUNT()
    FakeContext(FakeDocument& doc, ITfDocumentMgr* docMgr) : m_doc(doc), m_docMgr(docMgr) {}
    // Drops the reference the context keeps on the last composition it started.
    virtual ~FakeContext() {
        if (m_composition != nullptr) {
            m_composition->Release();
        }
    }

    SinkTable sinks;
    // Counts sessions that actually ran. A queued asynchronous request is counted when RunQueued
    // runs it, not when it is queued.
    int editSessions = 0;

    // Each cast gives the pointer for that base class, and any match takes one reference.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfContext)) {
            *out = static_cast<ITfContext*>(this);
        } else if (IsEqualIID(iid, IID_ITfInsertAtSelection)) {
            *out = static_cast<ITfInsertAtSelection*>(this);
        } else if (IsEqualIID(iid, IID_ITfContextComposition)) {
            *out = static_cast<ITfContextComposition*>(this);
        } else if (IsEqualIID(iid, IID_ITfSource)) {
            *out = static_cast<ITfSource*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    // Synchronous requests run at once; an asynchronous one made inside a session waits for
    // that session to end, as the framework queues it.
    STDMETHODIMP RequestEditSession(TfClientId,
                                    ITfEditSession* session,
                                    DWORD flags,
                                    HRESULT* result) override {
        // The queued session is AddRef'd so it stays alive until RunQueued releases it. The
        // request itself still returns S_OK.
        if (m_inSession && !(flags & TF_ES_SYNC)) {
            session->AddRef();
            m_queued.push_back(session);
            *result = TF_S_ASYNC;
            return S_OK;
        }
        // Only the outermost request clears the flag and drains the queue. For example, if session
        // A asks for a synchronous B and an asynchronous C, B runs inside A and C runs after A
        // returns.
        const bool outer = !m_inSession;
        m_inSession = true;
        ++editSessions;
        *result = session->DoEditSession(m_cookie);
        if (outer) {
            m_inSession = false;
            RunQueued();
        }
        return S_OK;
    }
    STDMETHODIMP GetSelection(TfEditCookie,
                              ULONG,
                              ULONG count,
                              TF_SELECTION* selection,
                              ULONG* fetched) override {
        *fetched = 0;
        // Reports at most one selection. It reports none when the test turned the selection off or
        // count is 0.
        if (count < 1 || !m_hasSelection) {
            return S_OK;
        }
        // This is a new range with its own reference, and the caller must release it.
        selection[0].range = new FakeRange(m_doc, m_doc.selStart, m_doc.selEnd);
        selection[0].style.ase = TF_AE_NONE;
        selection[0].style.fInterimChar = FALSE;
        *fetched = 1;
        return S_OK;
    }
    // Only the first selection counts, and its range must be a FakeRange. A count of 0 leaves the
    // selection as it was.
    STDMETHODIMP SetSelection(TfEditCookie, ULONG count, const TF_SELECTION* selection) override {
        if (count >= 1) {
            const auto* range = static_cast<FakeRange*>(selection[0].range);
            m_doc.selStart = range->Start();
            m_doc.selEnd = range->End();
        }
        return S_OK;
    }
    STDMETHODIMP GetActiveView(ITfContextView** view) override {
        *view = new FakeContextView(m_doc);
        return S_OK;
    }
    STDMETHODIMP GetDocumentMgr(ITfDocumentMgr** docMgr) override {
        *docMgr = m_docMgr;
        if (m_docMgr != nullptr) {
            m_docMgr->AddRef();
        }
        return S_OK;
    }
    // Replaces the selection and leaves the caret after the new text. For example, on "abc" with
    // selection [1,2), inserting "XY" gives "aXYc", the caret at [3,3) and a returned range of
    // [1,3). With TF_IAS_QUERYONLY nothing changes and the range covers the current selection.
    STDMETHODIMP InsertTextAtSelection(TfEditCookie,
                                       DWORD flags,
                                       const WCHAR* text,
                                       LONG count,
                                       ITfRange** range) override {
        const LONG start = m_doc.selStart;
        if (!(flags & TF_IAS_QUERYONLY)) {
            m_doc.text.replace(static_cast<size_t>(start),
                               static_cast<size_t>(m_doc.selEnd - start), text,
                               static_cast<size_t>(count));
            m_doc.selStart = m_doc.selEnd = start + count;
        }
        *range =
            new FakeRange(m_doc, start, (flags & TF_IAS_QUERYONLY) ? m_doc.selEnd : start + count);
        return S_OK;
    }
    STDMETHODIMP StartComposition(TfEditCookie cookie,
                                  ITfRange* range,
                                  ITfCompositionSink* owner,
                                  ITfComposition** composition) override {
        if (cookie != m_cookie) {
            return TF_E_NOLOCK;
        }
        // The earlier composition loses only the context's reference. It is not ended, so
        // openCompositions still counts it.
        if (m_composition != nullptr) {
            m_composition->Release();
        }
        // The composition shares the caller's range object instead of copying it, so moving that
        // range also moves the composition.
        m_composition = new FakeComposition(m_doc, static_cast<FakeRange*>(range), cookie, owner);
        // One reference is kept by the context; the constructor's initial one goes to the caller
        // through *composition.
        m_composition->AddRef();
        *composition = m_composition;
        return S_OK;
    }
    // The application ends the composition open in this context, inside a session of its own:
    // sessions its owner asks for meanwhile run after it. False when none is open.
    bool TerminateComposition() {
        // Only the last composition started here is considered. If it has already ended, nothing
        // happens.
        if (m_composition == nullptr || m_composition->IsEnded()) {
            return false;
        }
        // While the flag is set, asynchronous requests the owner makes from
        // OnCompositionTerminated are queued, and RunQueued then runs them after termination, in
        // order.
        m_inSession = true;
        m_composition->TerminateByApplication();
        m_inSession = false;
        RunQueued();
        return true;
    }
    STDMETHODIMP AdviseSink(REFIID iid, IUnknown* sink, DWORD* cookie) override {
        return sinks.Advise(iid, sink, cookie);
    }
    STDMETHODIMP UnadviseSink(DWORD cookie) override { return sinks.Unadvise(cookie); }

    void SetHasSelection(bool hasSelection) { m_hasSelection = hasSelection; }

  private:
    // Runs first in, first out. Each session runs as an outermost synchronous request, so any
    // asynchronous work it queues is drained by this same loop. The reference taken when queuing
    // is dropped after the session runs.
    void RunQueued() {
        while (!m_queued.empty()) {
            ITfEditSession* next = m_queued.front();
            m_queued.erase(m_queued.begin());
            HRESULT ignored = S_OK;
            RequestEditSession(0, next, TF_ES_SYNC, &ignored);
            next->Release();
        }
    }

    FakeDocument& m_doc;
    ITfDocumentMgr* m_docMgr;  // not held: the document manager holds the context
    const TfEditCookie m_cookie = NextEditCookie();
    // Only this one is held. Starting another composition releases it.
    FakeComposition* m_composition = nullptr;  // the last one started here
    bool m_inSession = false;
    bool m_hasSelection = true;
    // Each entry holds a reference until it has run.
    std::vector<ITfEditSession*> m_queued;
};

// Creates and owns its one context, and the context points back to it without a reference.
class FakeDocumentMgr : public StubTfDocumentMgr {
  public:
    FAKE_REFCOUNT()
    explicit FakeDocumentMgr(FakeDocument& doc) : m_context(new FakeContext(doc, this)) {}
    virtual ~FakeDocumentMgr() { m_context->Release(); }

    // Returns the context without taking a reference, so tests can reach the context's helpers
    // directly.
    FakeContext& Context() { return *m_context; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfDocumentMgr)) {
            *out = static_cast<ITfDocumentMgr*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // There is only ever one context, so the top of the stack is always that one.
    STDMETHODIMP GetTop(ITfContext** context) override {
        *context = static_cast<ITfContext*>(m_context);
        m_context->AddRef();
        return S_OK;
    }

  private:
    FakeContext* m_context;
};

// Copies what PreserveKey was given. The description is built from the given length, so it does
// not depend on a terminating zero.
struct PreservedKeyRecord {
    GUID guid;
    UINT vk;
    UINT modifiers;
    std::wstring description;
};

// Thread manager and keystroke manager in one, as the framework's object answers both.
class FakeThreadMgr : public StubTfThreadMgr, public StubTfKeystrokeMgr, public StubTfSource {
  public:
    FAKE_REFCOUNT()
    explicit FakeThreadMgr(FakeDocumentMgr* focus) : m_focus(focus) {
        if (m_focus != nullptr) {
            m_focus->AddRef();
        }
    }
    // Drops the focus and key sink references. The sinks table releases its own entries when it is
    // destroyed.
    virtual ~FakeThreadMgr() {
        if (m_focus != nullptr) {
            m_focus->Release();
        }
        if (keySink != nullptr) {
            keySink->Release();
        }
    }

    SinkTable sinks;
    ITfKeyEventSink* keySink = nullptr;
    // Setting this to a failure makes AdviseKeyEventSink return it before it does anything else.
    HRESULT adviseKeySinkResult = S_OK;
    std::vector<PreservedKeyRecord> preserved;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfThreadMgr)) {
            *out = static_cast<ITfThreadMgr*>(this);
        } else if (IsEqualIID(iid, IID_ITfKeystrokeMgr)) {
            *out = static_cast<ITfKeystrokeMgr*>(this);
        } else if (IsEqualIID(iid, IID_ITfSource)) {
            *out = static_cast<ITfSource*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP GetFocus(ITfDocumentMgr** focus) override {
        *focus = m_focus;
        if (m_focus != nullptr) {
            m_focus->AddRef();
        }
        return S_OK;
    }
    STDMETHODIMP AdviseSink(REFIID iid, IUnknown* sink, DWORD* cookie) override {
        return sinks.Advise(iid, sink, cookie);
    }
    STDMETHODIMP UnadviseSink(DWORD cookie) override { return sinks.Unadvise(cookie); }
    // The checks run in order: the injected failure, then CONNECT_E_ADVISELIMIT if a sink is
    // already held. Only after that is the sink kept and, when it is foreground, told of the focus
    // at once.
    STDMETHODIMP AdviseKeyEventSink(TfClientId,
                                    ITfKeyEventSink* sink,
                                    WINBOOL foreground) override {
        if (FAILED(adviseKeySinkResult)) {
            return adviseKeySinkResult;
        }
        if (keySink != nullptr) {
            return CONNECT_E_ADVISELIMIT;
        }
        keySink = sink;
        keySink->AddRef();
        if (foreground) {
            keySink->OnSetFocus(TRUE);
        }
        return S_OK;
    }
    STDMETHODIMP UnadviseKeyEventSink(TfClientId) override {
        if (keySink == nullptr) {
            return CONNECT_E_NOCONNECTION;
        }
        keySink->Release();
        keySink = nullptr;
        return S_OK;
    }
    STDMETHODIMP PreserveKey(TfClientId,
                             REFGUID guid,
                             const TF_PRESERVEDKEY* key,
                             const WCHAR* description,
                             ULONG length) override {
        // Keys are not checked for duplicates, so preserving the same guid twice leaves two
        // records.
        preserved.push_back({guid, key->uVKey, key->uModifiers, std::wstring(description, length)});
        return S_OK;
    }
    // Removes the first record with this guid. The key argument is ignored.
    STDMETHODIMP UnpreserveKey(REFGUID guid, const TF_PRESERVEDKEY*) override {
        for (auto it = preserved.begin(); it != preserved.end(); ++it) {
            if (IsEqualGUID(it->guid, guid)) {
                preserved.erase(it);
                return S_OK;
            }
        }
        return CONNECT_E_NOCONNECTION;
    }

    // The keyboard focus moves to another document of the thread (null: to none), and the
    // thread-manager event sink hears of it.
    void MoveFocus(FakeDocumentMgr* focus) {
        // The new focus is AddRef'd before the sink is told and the old one released only after,
        // so both pointers are valid during OnSetFocus. Only the earliest advised event sink hears
        // of the change.
        FakeDocumentMgr* previous = m_focus;
        m_focus = focus;
        if (m_focus != nullptr) {
            m_focus->AddRef();
        }
        auto* sink = sinks.Find<ITfThreadMgrEventSink>(IID_ITfThreadMgrEventSink);
        if (sink != nullptr) {
            sink->OnSetFocus(focus, previous);
        }
        if (previous != nullptr) {
            previous->Release();
        }
    }

    // A key press as the framework delivers it: the test phase first, the handler only when
    // the test ate the key. Returns whether the key was eaten.
    bool PressKey(UINT vk, UINT scan, bool wasDown = false) {
        return Deliver(vk, scan, wasDown, true);
    }
    bool ReleaseKey(UINT vk, UINT scan) { return Deliver(vk, scan, true, false); }
    // A chord the service preserved, as the framework reports it when the person presses it.
    // False when no such key is preserved or the service did not eat it.
    bool PressPreservedKey(UINT vk, UINT modifiers) {
        // The first record matching both key and modifiers is used. It is reported against the
        // focused document's context, or a null context when no document has focus.
        for (const PreservedKeyRecord& record : preserved) {
            if (record.vk == vk && record.modifiers == modifiers && keySink != nullptr) {
                ITfContext* context =
                    m_focus ? static_cast<ITfContext*>(&m_focus->Context()) : nullptr;
                BOOL eaten = FALSE;
                keySink->OnPreservedKey(context, record.guid, &eaten);
                return eaten != FALSE;
            }
        }
        return false;
    }

  private:
    // Without a key sink nothing is eaten. The second phase's answer replaces the test phase's, so
    // a key can pass the test and still not be eaten.
    bool Deliver(UINT vk, UINT scan, bool wasDown, bool isDown) {
        if (keySink == nullptr) {
            return false;
        }
        // Built like a Windows keystroke lParam: a repeat count of 1 in the low word, the scan
        // code from bit 16, bit 30 for the previous state and bits 30 and 31 set on release. For
        // example, scan 0x2A pressed fresh gives 0x002A0001, and released gives 0xC02A0001.
        const LPARAM data = static_cast<LPARAM>(1u | (scan << 16) | (wasDown ? 1u << 30 : 0u) |
                                                (isDown ? 0u : 0xC0000000u));
        ITfContext* context = m_focus ? static_cast<ITfContext*>(&m_focus->Context()) : nullptr;
        BOOL eaten = FALSE;
        if (isDown) {
            keySink->OnTestKeyDown(context, vk, data, &eaten);
            if (eaten) {
                keySink->OnKeyDown(context, vk, data, &eaten);
            }
        } else {
            keySink->OnTestKeyUp(context, vk, data, &eaten);
            if (eaten) {
                keySink->OnKeyUp(context, vk, data, &eaten);
            }
        }
        return eaten != FALSE;
    }

    // An owned reference, or null when no document has focus.
    FakeDocumentMgr* m_focus;
};

// The profile manager the service creates by class id; the test registers it for the
// process so that it, not the system's, answers the current language.
class FakeProfiles : public StubTfInputProcessorProfiles {
  public:
    FAKE_REFCOUNT()
    virtual ~FakeProfiles() = default;
    // What GetCurrentLanguage reports. Tests change it to simulate a switch of the current
    // language.
    LANGID language = 0x0804;
    GUID defaultProfile = GUID_NULL;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfInputProcessorProfiles)) {
            *out = static_cast<ITfInputProcessorProfiles*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP GetCurrentLanguage(LANGID* current) override {
        *current = language;
        return S_OK;
    }
    // Gives the same profile for any language and category, always with a null class id.
    STDMETHODIMP GetDefaultLanguageProfile(LANGID, REFGUID, CLSID* clsid, GUID* profile) override {
        *clsid = GUID_NULL;
        *profile = defaultProfile;
        return S_OK;
    }
};

// Each CreateInstance hands out the same FakeProfiles object, so every instance the service
// creates sees the test's settings. The outer unknown is ignored.
class FakeProfilesFactory : public IClassFactory {
  public:
    FAKE_REFCOUNT()
    explicit FakeProfilesFactory(FakeProfiles* profiles) : m_profiles(profiles) {}
    virtual ~FakeProfilesFactory() = default;
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override {
        return m_profiles->QueryInterface(iid, out);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

  private:
    // Not a counted reference; the host keeps the profile manager alive for as long as the factory
    // exists.
    FakeProfiles* m_profiles;
};

// The framework objects a host hands the service: the document's manager and context, the
// thread manager, and the profile manager registered for the process (the service creates
// that one by class id). Released, and the profile manager revoked, when it goes.
class FakeFrameworkHost {
  public:
    // Members start in declaration order: profiles, then docMgr, then threadMgr, then the factory.
    // The factory needs profiles and the thread manager needs docMgr, so that order must stay.
    FakeFrameworkHost(FakeDocument& doc, const GUID& defaultProfile)
        : docMgr(new FakeDocumentMgr(doc)), threadMgr(new FakeThreadMgr(docMgr)) {
        profiles->defaultProfile = defaultProfile;
        // REGCLS_MULTIPLEUSE lets the service create the profile manager any number of times in
        // this process. The result is kept for tests to check.
        registration = CoRegisterClassObject(CLSID_TF_InputProcessorProfiles, m_profilesFactory,
                                             CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                             &m_profilesCookie);
    }
    // Each release drops the host's own reference. Revoking before the factory's release means COM
    // gives its reference back first.
    ~FakeFrameworkHost() {
        threadMgr->Release();
        docMgr->Release();
        CoRevokeClassObject(m_profilesCookie);
        m_profilesFactory->Release();
        profiles->Release();
    }
    FakeFrameworkHost(const FakeFrameworkHost&) = delete;
    FakeFrameworkHost& operator=(const FakeFrameworkHost&) = delete;

    FakeProfiles* const profiles = new FakeProfiles();
    FakeDocumentMgr* const docMgr;
    FakeThreadMgr* const threadMgr;
    HRESULT registration = E_FAIL;  // of the profile manager

  private:
    // Declared after profiles so that profiles is already set when the factory is built from it.
    FakeProfilesFactory* const m_profilesFactory = new FakeProfilesFactory(profiles);
    DWORD m_profilesCookie = 0;
};
