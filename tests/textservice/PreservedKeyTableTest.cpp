// The preserved keys as the keystroke manager receives them and as a pressed key is dispatched:
// every chord reachable, none registered twice, and a pressed key's identifier posting its
// own row's message and nothing for an identifier the service does not hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "PreservedKeyTable.h"
#include "ServerProtocol.h"

namespace {

std::string GuidText(const ServiceGuid& guid) {
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X", guid.data1, guid.data2, guid.data3,
                  guid.data4[0], guid.data4[7]);
    return text;
}

TEST(PreservedKeyTable, EveryChordIsRegisteredOnceAndFiresOnThePress) {
    PreservedKeySlots slots;
    slots.Fill();
    const auto registrations = slots.Registrations();
    ASSERT_EQ(kPreservedKeyCount, registrations.size());
    std::set<std::pair<uint32_t, uint32_t>> chords;
    std::set<std::string> guids;
    for (const auto& entry : registrations) {
        SCOPED_TRACE(GuidText(entry.guid));
        EXPECT_FALSE(IsNullGuid(entry.guid));
        // The keystroke manager takes the low 16 bits: a key stored "on key-up" fires on
        // the press; every chord holds Alt or Ctrl, so no plain typing key is taken.
        EXPECT_EQ(0u, entry.key.modifiers & PreservedKeyMod::OnKeyUp);
        EXPECT_NE(0u, entry.key.modifiers & (PreservedKeyMod::Alt | PreservedKeyMod::Control));
        EXPECT_NE(0u, entry.key.vk);
        EXPECT_TRUE(chords.insert({entry.key.vk, entry.key.modifiers}).second)
            << "a chord registered twice reaches only one of its rows";
        EXPECT_TRUE(guids.insert(GuidText(entry.guid)).second);
        ASSERT_NE(nullptr, entry.description);
        EXPECT_EQ(std::char_traits<char16_t>::length(entry.description), entry.descriptionLength);
    }
}

TEST(PreservedKeyTable, APressedKeyPostsItsOwnRowsMessage) {
    PreservedKeySlots slots;
    EXPECT_EQ(nullptr, slots.PostFor(ServiceGuid{}));  // empty slots hold no key
    slots.Fill();
    EXPECT_EQ(nullptr, slots.PostFor(ServiceGuid{}));
    ServiceGuid unknown = slots.Slot(0).m_guid;
    unknown.data4[7] ^= 1;
    EXPECT_EQ(nullptr, slots.PostFor(unknown));

    const struct {
        uint32_t vk;
        uint32_t modifiers;
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    } kCases[] = {
        // Pairs on one key, told apart only by their modifiers.
        {'I', PreservedKeyMod::Alt, kCommandMessage, ID_ALT_MINUS_KEY, 0},
        {'I', PreservedKeyMod::Alt | PreservedKeyMod::Shift, kCommandMessage, ID_ALT_MINUS_KEY, 1},
        {0xBA, PreservedKeyMod::Control, WM_SRV_REPEATINPUT, 0, 0},
        {0xBA, PreservedKeyMod::Alt, WM_SRV_SYMBOLINPUT, kSymbolInputRequest, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.vk << "/" << c.modifiers);
        const PreservedKeyPost* post = nullptr;
        for (const auto& entry : slots.Registrations()) {
            if (entry.key.vk == c.vk && entry.key.modifiers == c.modifiers) {
                post = slots.PostFor(entry.guid);
            }
        }
        ASSERT_NE(nullptr, post);
        EXPECT_EQ(c.message, post->message);
        EXPECT_EQ(c.wParam, post->wParam);
        EXPECT_EQ(c.lParam, post->lParam);
    }
}

}  // namespace
