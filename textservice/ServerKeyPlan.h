// Which keys the service sends to the server, as which message, and what it writes to the
// exchange file around the send. Pure: the exchange file is read through ServerKeyHost.
#pragma once

#include <cstdint>

enum class ServerMessage {
    None,         // the key is not sent
    KeyDown,      // WM_SRV_KEYDOWN
    KeyUp,        // WM_SRV_KEYUP
    RepeatInput,  // WM_SRV_REPEATINPUT: a press while the server is in Western mode
    WestKeyUp,    // WM_SRV_WESTKEYUP: a release while the server is in Western mode
};

struct ServerKeyInput {
    bool isKeyDown = true;
    uint32_t vk = 0;
    uint32_t keyData = 0;
    bool ctrlDown = false;  // asynchronous key state at the time of sending
    bool altDown = false;
    bool shiftDown = false;
    bool capsToggled = false;  // the thread's Caps Lock toggle bit
};

struct ServerKeyPlan {
    ServerMessage message = ServerMessage::None;
    bool resetEmitAndRetVal = false;  // write "Emit" and "RetVal" 0 without sending
    bool forceCapsToggleOn = false;   // set the thread's Caps Lock toggle bit
    int capslockValue = -1;           // write "Capslock" = this value before sending; -1: no
};

class ServerKeyHost {
  public:
    virtual ~ServerKeyHost() = default;
    virtual int ReadInputMode() = 0;
    virtual int ReadPendingLength() = 0;
};

// lastVirtualKey is the key last handed to the server link by any process; it is updated.
ServerKeyPlan PlanServerKey(const ServerKeyInput& key,
                            uint32_t& lastVirtualKey,
                            ServerKeyHost& host);
