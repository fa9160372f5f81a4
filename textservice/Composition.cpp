// What the edit sessions do with the composition: insert text into it, end it, and keep the
// key window beside it.
#include <new>

#include "EditSession.h"
#include "KeyPaneUIPresenter.h"
#include "Module.h"
#include "ZeltaIME.h"

namespace {

// A selection read inside a session; the range is released with the holder.
bool ReadSelection(TfEditCookie ec, ITfContext* context, ComPtr<ITfRange>& range) {
    // GetSelection hands over a reference in selection.range. Writing it straight into the
    // holder's slot adopts that reference instead of adding another, so the range is released
    // once.
    TF_SELECTION selection = {};
    ULONG fetched = 0;
    if (FAILED(context->GetSelection(ec, TF_DEFAULT_SELECTION, 1, &selection, &fetched)) ||
        fetched != 1 || selection.range == nullptr) {
        return false;
    }
    range.Reset();
    *range.Put() = selection.range;
    return true;
}

// The first composing range (any text service's) before the selection, if the document
// reports one.
ComPtr<ITfRange> ComposingRangeBefore(TfEditCookie ec, ITfContext* context, ITfRange* selection) {
    // Builds a range from the document start up to the selection's start. It then walks the
    // composing-property ranges inside it and returns the first whose value is a nonzero VT_I4.
    // Each Put releases the previous range.
    ComPtr<ITfRange> head;
    ComPtr<ITfProperty> composing;
    ComPtr<IEnumTfRanges> ranges;
    if (FAILED(context->GetStart(ec, head.Put())) || !head ||
        FAILED(head->ShiftEndToRange(ec, selection, TF_ANCHOR_START)) ||
        FAILED(context->GetProperty(GUID_PROP_COMPOSING, composing.Put())) || !composing ||
        FAILED(composing->EnumRanges(ec, ranges.Put(), head.Get())) || !ranges) {
        return {};
    }
    ComPtr<ITfRange> range;
    ULONG fetched = 0;
    while (ranges->Next(1, range.Put(), &fetched) == S_OK && fetched == 1) {
        VARIANT value;
        VariantInit(&value);
        const bool isComposing = SUCCEEDED(composing->GetValue(ec, range.Get(), &value)) &&
                                 value.vt == VT_I4 && value.lVal != 0;
        VariantClear(&value);
        if (isComposing) {
            return range;
        }
    }
    return {};
}

// Works on a clone so the given range keeps its extent; collapsing the clone to its end puts the
// caret just after the written text.
void SelectEndOf(TfEditCookie ec, ITfContext* context, ITfRange* range) {
    ComPtr<ITfRange> caret;
    if (FAILED(range->Clone(caret.Put())) || !caret) {
        return;
    }
    caret->Collapse(ec, TF_ANCHOR_END);
    TF_SELECTION selection = {};
    selection.range = caret.Get();
    selection.style.ase = TF_AE_NONE;
    selection.style.fInterimChar = FALSE;
    context->SetSelection(ec, 1, &selection);
}

}  // namespace

HRESULT CZeltaIME::InsertPendingText(TfEditCookie ec, ITfContext* context) {
    // A pending tone vowel comes from the key state, anything else from the fetched text. Empty
    // text inserts nothing, yet the composition is still ended.
    const bool isToneVowel = m_pending == PendingToneVowel;
    const std::wstring text =
        isToneVowel ? GbkToWide(m_keyState.tonedVowelText, m_keyState.tonedVowelLength)
                    : GbkToWide(m_fetchedText.data(), static_cast<int>(m_fetchedText.size()));
    HRESULT hr = S_OK;
    if (!text.empty()) {
        hr = InsertTextInComposition(ec, context, text);
    }
    TerminateComposition(ec);
    return hr;
}

HRESULT CZeltaIME::InsertTextInComposition(TfEditCookie ec,
                                           ITfContext* context,
                                           const std::wstring& text) {
    ComPtr<ITfRange> selection;
    if (!ReadSelection(ec, context, selection)) {
        return S_FALSE;
    }
    const LONG count = static_cast<LONG>(text.size());
    ComPtr<ITfRange> target = ComposingRangeBefore(ec, context, selection.Get());
    // With no composing range before the selection, a query-only insert reports where the text
    // would go without inserting it, and SetText below writes it there.
    if (!target) {
        ComPtr<ITfInsertAtSelection> insert =
            ComPtr<ITfContext>::Share(context).As<ITfInsertAtSelection>(IID_ITfInsertAtSelection);
        if (!insert ||
            FAILED(insert->InsertTextAtSelection(ec, TF_IAS_QUERYONLY, text.c_str(), count,
                                                 target.Put())) ||
            !target) {
            return S_FALSE;
        }
    }
    // The text replaces the range's whole content: for L"ab" the count is 2 and the old content is
    // gone.
    const HRESULT hr = target->SetText(ec, 0, text.c_str(), count);
    if (FAILED(hr)) {
        return hr;
    }
    SelectEndOf(ec, context, target.Get());
    return S_OK;
}

// Does nothing when no composition is open; otherwise the composition and its context are dropped
// together.
void CZeltaIME::TerminateComposition(TfEditCookie ec) {
    if (!m_composition) {
        return;
    }
    m_composition->EndComposition(ec);
    m_composition.Reset();
    m_compositionContext.Reset();
}

// Unlike TerminateComposition alone, this first empties the composition's range, so its text
// leaves the document.
void CZeltaIME::CompleteComposition(TfEditCookie ec) {
    if (m_composition) {
        ComPtr<ITfRange> range;
        if (SUCCEEDED(m_composition->GetRange(range.Put())) && range) {
            range->SetText(ec, 0, L"", 0);
        }
    }
    TerminateComposition(ec);
}

// When the selection lies inside the composition, an end-composition session is requested first.
// Either way, the composition is then emptied and ended in this session.
HRESULT CZeltaIME::InsertAndEnd(TfEditCookie ec, ITfContext* context) {
    if (m_composition) {
        ComPtr<ITfRange> selection;
        if (!ReadSelection(ec, context, selection)) {
            return S_FALSE;
        }
        ComPtr<ITfRange> composed;
        if (SUCCEEDED(m_composition->GetRange(composed.Put())) && composed &&
            IsRangeCovered(ec, selection.Get(), composed.Get())) {
            EndComposition(context);
        }
    }
    CompleteComposition(ec);
    return S_OK;
}

HRESULT CZeltaIME::HandleOrdinaryKey(TfEditCookie ec, ITfContext* context) {
    // Starts a composition when none is open; if that fails, no key window is shown.
    if (!m_composition) {
        StartComposition(context);
        if (!m_composition) {
            return S_OK;
        }
    }
    ComPtr<ITfRange> selection;
    if (!ReadSelection(ec, context, selection)) {
        return S_FALSE;
    }
    ComPtr<ITfRange> composed;
    if (FAILED(m_composition->GetRange(composed.Put())) || !composed ||
        IsRangeCovered(ec, selection.Get(), composed.Get())) {
        return CreatePresenter(ec, context);
    }
    return S_OK;
}

HRESULT CZeltaIME::CreatePresenter(TfEditCookie ec, ITfContext* context) {
    // A presenter is tied to the edit cookie it started with, so one from an earlier session is
    // dropped and rebuilt for this one.
    if (m_presenter != nullptr && m_presenter->EditCookie() != ec) {
        DropPresenter();
    }
    if (m_presenter != nullptr) {
        return S_OK;
    }
    m_presenter = new (std::nothrow) CKeyPaneUIPresenter(this, KeyWindowClassAtom());
    if (m_presenter == nullptr) {
        return E_OUTOFMEMORY;
    }
    ComPtr<ITfDocumentMgr> docMgr;
    ComPtr<ITfRange> range;
    context->GetDocumentMgr(docMgr.Put());
    // Without a composition the range stays empty and Start gets null.
    if (m_composition) {
        m_composition->GetRange(range.Put());
    }
    const HRESULT hr = m_presenter->Start(m_clientId, docMgr.Get(), context, ec, range.Get());
    if (FAILED(hr)) {
        DropPresenter();
    }
    return hr;
}

void CZeltaIME::ReleasePresenter(CKeyPaneUIPresenter* presenter) {
    if (presenter == nullptr || presenter != m_presenter) {
        return;
    }
    // Only the current presenter is released, and the member is cleared before TearDown so that
    // calls made during teardown find none.
    m_presenter = nullptr;
    presenter->TearDown();
    presenter->Release();
}
