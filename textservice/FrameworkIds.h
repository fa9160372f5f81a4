// Framework interfaces and identifiers that the MinGW-w64 headers lack, with the values the
// Windows SDK documents. Every file that needs one of them includes this header instead of
// declaring its own.
#pragma once

#include <windows.h>

#include <msctf.h>
// DEFINE_GUID below defines (selectany) rather than declares.
#include <initguid.h>

// clang-format off
// {6E4E2102-F59F-4A59-9A69-9A5453BC0163}. This one and the touch-layout IID could not be checked
// against an SDK here: when they do not match, the framework falls back to
// ITfTextInputProcessor::Activate, which the service answers the same way, and asks for no
// touch layout.
DEFINE_GUID(IID_ITfTextInputProcessorEx, 0x6e4e2102, 0xf59f, 0x4a59, 0x9a, 0x69, 0x9a, 0x54, 0x53, 0xbc, 0x01, 0x63);
// {2AF2D06A-DD5B-4927-A0B4-54F19C91FADE}
DEFINE_GUID(IID_ITfTextLayoutSink, 0x2af2d06a, 0xdd5b, 0x4927, 0xa0, 0xb4, 0x54, 0xf1, 0x9c, 0x91, 0xfa, 0xde);
// {DB593490-098F-11D3-8DF0-00105A2799B5}
DEFINE_GUID(IID_ITfFunction, 0xdb593490, 0x098f, 0x11d3, 0x8d, 0xf0, 0x00, 0x10, 0x5a, 0x27, 0x99, 0xb5);
// {5F309A41-590A-4ACC-A97F-D8EFFF13FDFC}
DEFINE_GUID(IID_ITfFnGetPreferredTouchKeyboardLayout, 0x5f309a41, 0x590a, 0x4acc, 0xa9, 0x7f, 0xd8, 0xef, 0xff, 0x13, 0xfd, 0xfc);
// {87A2AD8F-F27B-4920-8501-67602280175D}
DEFINE_GUID(IID_ITfFnSearchCandidateProvider, 0x87a2ad8f, 0xf27b, 0x4920, 0x85, 0x01, 0x67, 0x60, 0x22, 0x80, 0x17, 0x5d);
// Declared by msctf.h, but libuuid has no definition. {E12AC060-AF15-11D2-AFC5-00105A2799B5}
DEFINE_GUID(GUID_PROP_COMPOSING, 0xe12ac060, 0xaf15, 0x11d2, 0xaf, 0xc5, 0x00, 0x10, 0x5a, 0x27, 0x99, 0xb5);

// Text-service capability categories.
DEFINE_GUID(GUID_TFCAT_TIPCAP_UIELEMENTENABLED, 0x49d2f9cf, 0x1f5e, 0x11d7, 0xa6, 0xd3, 0x00, 0x06, 0x5b, 0x84, 0x43, 0x5c);
DEFINE_GUID(GUID_TFCAT_TIPCAP_SECUREMODE, 0x49d2f9ce, 0x1f5e, 0x11d7, 0xa6, 0xd3, 0x00, 0x06, 0x5b, 0x84, 0x43, 0x5c);
DEFINE_GUID(GUID_TFCAT_TIPCAP_COMLESS, 0x364215d9, 0x75bc, 0x11d7, 0xa6, 0xef, 0x00, 0x06, 0x5b, 0x84, 0x43, 0x5c);
DEFINE_GUID(GUID_TFCAT_TIPCAP_INPUTMODECOMPARTMENT, 0xccf05dd7, 0x4a87, 0x11d7, 0xa6, 0xe2, 0x00, 0x06, 0x5b, 0x84, 0x43, 0x5c);
DEFINE_GUID(GUID_TFCAT_TIPCAP_IMMERSIVESUPPORT, 0x13a016df, 0x560b, 0x46cd, 0x94, 0x7a, 0x4c, 0x3a, 0xf1, 0xe0, 0xe3, 0x5d);
DEFINE_GUID(GUID_TFCAT_TIPCAP_SYSTRAYSUPPORT, 0x25504fb4, 0x7bab, 0x4bc1, 0x9c, 0x69, 0xcf, 0x81, 0x89, 0x0f, 0x0e, 0xf5);
// clang-format on

constexpr TfClientId TF_CLIENTID_NULL = 0;
constexpr HRESULT TF_S_ASYNC = MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_ITF, 0x0300);

enum TfLayoutCode { TF_LC_CREATE = 0, TF_LC_CHANGE = 1, TF_LC_DESTROY = 2 };

enum TKBLayoutType { TKBLT_UNDEFINED = 0, TKBLT_CLASSIC = 1, TKBLT_OPTIMIZED = 2 };
constexpr WORD TKBL_OPT_SIMPLIFIED_CHINESE_PINYIN = 0x0804;

struct ITfTextInputProcessorEx : public ITfTextInputProcessor {
    virtual HRESULT STDMETHODCALLTYPE ActivateEx(ITfThreadMgr* threadMgr,
                                                 TfClientId clientId,
                                                 DWORD flags) = 0;
};

struct ITfTextLayoutSink : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnLayoutChange(ITfContext* context,
                                                     TfLayoutCode code,
                                                     ITfContextView* view) = 0;
};

struct ITfFunction : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetDisplayName(BSTR* name) = 0;
};

struct ITfFnGetPreferredTouchKeyboardLayout : public ITfFunction {
    virtual HRESULT STDMETHODCALLTYPE GetLayout(TKBLayoutType* layoutType,
                                                WORD* preferredLayout) = 0;
};
