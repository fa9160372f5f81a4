// A key that runs out of memory in the middle of its work, as a person types: the engine
// neither crashes nor writes through a null block; the typed keys are dropped, the key goes
// to the application, and typing works again once memory is there.
#include <gtest/gtest.h>

#include "ContainerAlloc.h"
#include "KeyScript.h"
#include "SearchFixture.h"

namespace {

class OutOfMemoryByTyping : public SearchFixture {
  protected:
    KeyScript script{engine, host};
};

TEST_F(OutOfMemoryByTyping, TheKeyIsPassedOnAndTheInputDroppedThenTypingGoesOn) {
    Open();
    script.Type("n i h a o");
    ASSERT_FALSE(script.Shown(1).empty());
    const int beeps = host.CountCalls("Beep");
    {
        ContainerAllocFailureScope noMemory(0);
        EXPECT_EQ(0, script.Type("z"));  // passed to the application
    }
    EXPECT_EQ(beeps + 1, host.CountCalls("Beep"));
    EXPECT_TRUE(engine.m_keys.IsEmpty());
    script.Run({{"n i h a o Space", "你好", nullptr}});
}

}  // namespace
