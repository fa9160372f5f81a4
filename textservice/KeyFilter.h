// The key filter: for each keystroke the framework routes to the text service it decides
// whether the key goes on to the application, goes to the server, is only eaten, or is one of
// the marker keystrokes that make the service insert text. It also builds toned pinyin vowels
// in Western mode. Pure: everything it needs from outside comes through KeyFilterHost.
#pragma once

#include <cstdint>

enum class KeyFilterResult : int {
    Pass = 0,          // the key goes on to the application
    Forward = 1,       // forward to the server; eaten
    Eat = 2,           // eaten, nothing else
    ToneVowelKey = 3,  // marker: insert the toned vowel just built
    ReinsertKey = 4,   // marker: insert the last fetched text again
    FetchKey = 5,      // marker: fetch the server's text now
};

constexpr int kInputModeWestern = 0;
constexpr int kInputModeChinese = 1;

struct KeyStroke {
    uint32_t vk = 0;
    uint32_t keyData = 0;  // the key message's lParam
    bool isKeyDown = true;
    bool isTest = false;  // the framework's test phase (OnTestKeyDown / OnTestKeyUp)
};

// Modifiers seen at the last key and the toned-vowel chord. One per service object, so two
// threads of one application never share a chord.
struct KeyFilterState {
    bool altHeld = false;
    bool ctrlHeld = false;
    uint32_t lastVowelKey = 0;  // 0: no vowel held
    int vowelRepeatCount = 0;
    char tonedVowelText[3] = {0, 0, 0};  // two GBK bytes and a NUL
    int tonedVowelLength = 0;
    // The server took the last plain Esc: its release is eaten too, without asking again
    // (the server hears every question as a press).
    bool escapeEaten = false;
};

// The outside world of the filter: the exchange file, the server window and key injection.
class KeyFilterHost {
  public:
    virtual ~KeyFilterHost() = default;
    virtual int ReadInputMode() = 0;      // "InputMode", 1 (Chinese) when unknown
    virtual int ReadPendingLength() = 0;  // "Enlen", 0 when unknown
    // Sends the chord to the server as a test (test phase) or sink (real phase) question;
    // returns whether the server wants it eaten. False without a server.
    virtual bool AskServerToEat(bool isTest, uint32_t vk, uint32_t keyData) = 0;
    virtual void PostToggleInputMode() = 0;
    // Backspace while nothing is pending: the server hears it, the application still deletes.
    virtual void ForwardBackspace(uint32_t vk, uint32_t keyData) = 0;
    // Ctrl or Alt pressed or released: the server hears it, the application keeps it.
    virtual void ForwardModifier(uint32_t vk, uint32_t keyData, bool isKeyDown) = 0;
    // Injects the Backspace that deletes the plain vowel and the marker that inserts the
    // toned one (state.tonedVowelText is filled before this is called).
    virtual void InjectToneVowel() = 0;
};

KeyFilterResult FilterKey(const KeyStroke& key, KeyFilterState& state, KeyFilterHost& host);

// 1 for Page Up, Home, Left, Up; 2 for Page Down, End, Right, Down; 0 otherwise.
int NavKeyClass(uint32_t vk);
// Writes the GBK toned vowel (0xA8, base + tone) for vowel key A/E/I/O/U/V into out[0..2];
// returns whether the second byte is nonzero (false for any other key).
bool ToneVowelCode(uint32_t vowelKey, int tone, char out[3]);
// The tone a digit key stands for while a vowel is held: '1'-'5' tones 1-5, '7'-'9' tones
// 1-3, '0' tone 4; 0 for any other key.
int ToneOfKey(uint32_t vk);
