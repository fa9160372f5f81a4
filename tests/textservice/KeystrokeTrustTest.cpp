// A window checked in full is trusted again within the same keystroke only while the system
// names the same owner and the checked process is still the one kept open.
#include <gtest/gtest.h>

#include "KeystrokeTrust.h"

namespace {

constexpr WindowOwner kChecked = {0x10072, 0x128, 0x12c};

TEST(KeystrokeTrust, VouchesOnlyForTheCheckedWindowWithTheSameOwner) {
    struct Case {
        const char* what;
        WindowOwner now;
        uint32_t heldProcess;
        bool vouched;
    };
    const Case cases[] = {
        {"same window, thread and process", kChecked, kChecked.process, true},
        {"another window", {0x10074, kChecked.process, kChecked.thread}, kChecked.process, false},
        {"the handle now names another process's window",
         {kChecked.window, 0x200, 0x204},
         kChecked.process,
         false},
        {"another thread of the same process",
         {kChecked.window, kChecked.process, 0x300},
         kChecked.process,
         false},
        {"the window is gone (no owner)", {kChecked.window, 0, 0}, kChecked.process, false},
        {"the process kept open is another one now", kChecked, 0x200, false},
        {"no process kept open", kChecked, 0, false},
    };
    for (const Case& c : cases) {
        KeystrokeTrust trust;
        trust.Begin();
        trust.Remember(kChecked);
        EXPECT_EQ(c.vouched, trust.Vouches(c.now, c.heldProcess)) << c.what;
    }
}

TEST(KeystrokeTrust, NothingIsRememberedOutsideAKeystrokeOrPastItsEnd) {
    KeystrokeTrust trust;
    trust.Remember(kChecked);  // no keystroke runs
    EXPECT_FALSE(trust.Vouches(kChecked, kChecked.process));

    trust.Begin();
    trust.Remember(kChecked);
    trust.End();
    trust.Begin();  // the next keystroke checks in full again
    EXPECT_FALSE(trust.Vouches(kChecked, kChecked.process));

    trust.Remember(kChecked);
    trust.Forget();  // a send failed
    EXPECT_FALSE(trust.Vouches(kChecked, kChecked.process));

    trust.Remember(kChecked);
    trust.Begin();  // a nested call
    trust.End();    // forgets for the outer one too
    EXPECT_FALSE(trust.Vouches(kChecked, kChecked.process));
    trust.End();
    EXPECT_FALSE(trust.IsActive());
}

TEST(KeystrokeTrust, AWindowWithoutAnOwnerIsNeverRemembered) {
    KeystrokeTrust trust;
    trust.Begin();
    trust.Remember({kChecked.window, 0, 0});
    EXPECT_EQ(0u, trust.Window());
    EXPECT_FALSE(trust.Vouches({kChecked.window, 0, 0}, 0));
}

}  // namespace
