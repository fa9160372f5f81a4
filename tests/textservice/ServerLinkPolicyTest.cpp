// The service's key path over the link to a fake server window that disappears, hangs and
// comes back: keys reach the application while no server takes them, the stale input goes,
// and the server is started again at a bounded pace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyFilter.h"
#include "ServerLinkPolicy.h"

namespace {

constexpr uint32_t kKeyDownMessage = 0x40A;
constexpr uint32_t kVkReturn = 0x0D;

enum class Window { Missing, Answering, Hung };

// The server's window and exchange file as the service sees them, and the clock.
class FakeServerWindow : public ServerChannel {
  public:
    Window window = Window::Missing;
    bool splashUp = false;
    bool mayStart = true;
    bool launchWorks = true;
    int pendingLength = 0;  // "Enlen"
    uint64_t now = 1000;

    std::vector<uint32_t> received;  // keys the server handled
    int sends = 0;                   // every message tried, answered or not
    int launches = 0;
    int drops = 0;

    uint64_t windowNumber = 1;  // another number: another window of a new server

    uint64_t FindServer() override { return window != Window::Missing ? windowNumber : 0; }
    Delivery Send(uint32_t message, uint64_t wParam, int64_t, int64_t& answer) override {
        ++sends;
        if (window == Window::Missing) {
            return Delivery::NoServer;
        }
        if (window == Window::Hung) {
            return Delivery::NoAnswer;
        }
        if (message == kKeyDownMessage) {
            received.push_back(static_cast<uint32_t>(wParam));
            ++pendingLength;
        }
        answer = 1;
        return Delivery::Answered;
    }
    bool Probe() override {
        ++sends;
        return window == Window::Answering;
    }
    bool IsServerStarting() override { return splashUp; }
    bool MayStartServer() override { return mayStart; }
    bool LaunchServer() override {
        ++launches;
        return launchWorks;
    }
    void DropStaleInput() override {
        ++drops;
        pendingLength = 0;
    }
    uint64_t NowMs() override { return now; }
};

// The application's side: each key-down goes through the link and the real key filter the
// way the text service's key sink takes it; the answer is whether the application gets it.
class TypingThroughTheLink : public KeyFilterHost {
  public:
    explicit TypingThroughTheLink(FakeServerWindow& server) : m_server(server), m_link(server) {}

    bool ApplicationGets(uint32_t vk) {
        if (!m_link.IsUp()) {
            return true;
        }
        const KeyFilterResult result = FilterKey({vk, 0x10000u, true, false}, m_state, *this);
        if (result != KeyFilterResult::Forward) {
            return result == KeyFilterResult::Pass;
        }
        int64_t answer = 0;
        return m_link.Send(kKeyDownMessage, vk, 0, answer) != Delivery::Answered;
    }
    // Types each letter; returns the ones the application got.
    std::string Type(const std::string& letters) {
        std::string got;
        for (char letter : letters) {
            if (ApplicationGets(static_cast<uint32_t>(letter))) {
                got += letter;
            }
        }
        return got;
    }
    ServerLinkPolicy& Link() { return m_link; }

    int ReadInputMode() override { return kInputModeChinese; }
    int ReadPendingLength() override { return m_server.pendingLength; }
    bool AskServerToEat(bool, uint32_t, uint32_t) override { return false; }
    void PostToggleInputMode() override {}
    void ForwardBackspace(uint32_t, uint32_t) override {}
    void ForwardModifier(uint32_t, uint32_t, bool) override {}
    void InjectToneVowel() override {}

  private:
    FakeServerWindow& m_server;
    ServerLinkPolicy m_link;
    KeyFilterState m_state;
};

TEST(ServerLinkPolicy, ServerGoneMidInputLeavesTheApplicationTypingUntilItIsBack) {
    FakeServerWindow server;
    server.window = Window::Answering;
    TypingThroughTheLink app(server);
    EXPECT_EQ("", app.Type("NI"));
    EXPECT_EQ(2, server.pendingLength);

    server.window = Window::Missing;  // killed with input pending
    EXPECT_EQ("HAO", app.Type("HAO"));
    EXPECT_TRUE(app.ApplicationGets(kVkReturn));
    EXPECT_EQ(1, server.drops);
    EXPECT_EQ(0, server.pendingLength);
    EXPECT_EQ(1, server.launches);  // at once, then not again at every key

    server.window = Window::Answering;  // the started server is up
    EXPECT_EQ("", app.Type("ZHONG"));
    EXPECT_EQ((std::vector<uint32_t>{'N', 'I', 'Z', 'H', 'O', 'N', 'G'}), server.received);
    EXPECT_EQ(1, server.launches);
}

TEST(ServerLinkPolicy, HungServerIsAskedAgainOnlyNowAndThen) {
    FakeServerWindow server;
    server.window = Window::Answering;
    TypingThroughTheLink app(server);
    EXPECT_EQ("", app.Type("N"));
    server.window = Window::Hung;
    const int sendsBefore = server.sends;
    EXPECT_EQ("IHAO", app.Type("IHAO"));
    EXPECT_EQ(sendsBefore + 1, server.sends);  // one time-out, then no waiting at each key
    EXPECT_EQ(1, server.drops);
    EXPECT_EQ(0, server.launches);  // its window is there: a new one would end at once

    server.now += ServerLinkPolicy::kProbePauseMs;
    EXPECT_EQ("N", app.Type("N"));  // asked, still hung
    EXPECT_EQ(sendsBefore + 2, server.sends);

    server.window = Window::Answering;
    EXPECT_EQ("I", app.Type("I"));  // not asked again before the pause is over
    server.now += ServerLinkPolicy::kProbePauseMs;
    EXPECT_EQ("", app.Type("ZHONG"));
    EXPECT_EQ('G', server.received.back());
}

// A hung server that goes is started again at once, and a new server that replaces it is
// taken without waiting for the pause.
TEST(ServerLinkPolicy, HungServerThatGoesIsReplacedAtOnce) {
    FakeServerWindow server;
    server.window = Window::Hung;
    TypingThroughTheLink app(server);
    EXPECT_EQ("N", app.Type("N"));
    server.window = Window::Missing;
    EXPECT_EQ("I", app.Type("I"));
    EXPECT_EQ(1, server.launches);

    server.window = Window::Hung;
    EXPECT_EQ("N", app.Type("N"));
    server.window = Window::Answering;
    server.windowNumber = 2;
    EXPECT_EQ("", app.Type("I"));
    EXPECT_EQ('I', server.received.back());
}

// A server that cannot start is tried a few times, each after a longer pause, then no more
// in this outage; one that comes back makes a later outage start afresh.
TEST(ServerLinkPolicy, StartsAreBoundedAndPaced) {
    FakeServerWindow server;
    server.launchWorks = false;
    TypingThroughTheLink app(server);
    std::vector<uint64_t> startedAt;
    for (int second = 0; second < 600; ++second) {
        const int before = server.launches;
        app.Type("A");
        if (server.launches != before) {
            startedAt.push_back(server.now);
        }
        server.now += 1000;
    }
    ASSERT_EQ(static_cast<size_t>(ServerLinkPolicy::kMaxStarts), startedAt.size());
    for (size_t i = 1; i < startedAt.size(); ++i) {
        EXPECT_EQ(ServerLinkPolicy::kFirstStartPauseMs << (i - 1), startedAt[i] - startedAt[i - 1]);
    }

    server.window = Window::Answering;
    EXPECT_EQ("", app.Type("A"));
    server.window = Window::Missing;
    EXPECT_EQ("A", app.Type("A"));
    EXPECT_EQ(ServerLinkPolicy::kMaxStarts + 1, server.launches);
    EXPECT_EQ(1, server.drops);  // the input of the server that went; none before any ran
}

struct NoStartCase {
    const char* name;
    bool splashUp;
    bool mayStart;
};

TEST(ServerLinkPolicy, NothingIsStartedWhileAServerStartsOrByAnElevatedProcess) {
    const NoStartCase cases[] = {{"splash shown", true, true}, {"elevated", false, false}};
    for (const NoStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServerWindow server;
        server.splashUp = c.splashUp;
        server.mayStart = c.mayStart;
        TypingThroughTheLink app(server);
        EXPECT_EQ("NIHAO", app.Type("NIHAO"));
        EXPECT_EQ(0, server.launches);
        EXPECT_EQ(c.splashUp ? 2 : 0, app.Link().EnsureStarted());
    }
}

// A server that is still starting has its bar already: keys reach it only once its start-up
// window went, not as stale input while it loads.
TEST(ServerLinkPolicy, StartingServerTakesKeysOnlyOnceReady) {
    FakeServerWindow server;
    TypingThroughTheLink app(server);
    EXPECT_EQ("N", app.Type("N"));
    server.window = Window::Answering;
    server.splashUp = true;
    EXPECT_EQ("IHAO", app.Type("IHAO"));
    EXPECT_TRUE(server.received.empty());
    server.splashUp = false;
    EXPECT_EQ("", app.Type("NI"));
    EXPECT_EQ((std::vector<uint32_t>{'N', 'I'}), server.received);
    EXPECT_EQ(1, server.launches);
}

TEST(ServerLinkPolicy, ActivationReportsWhatItFound) {
    FakeServerWindow server;
    TypingThroughTheLink app(server);
    EXPECT_EQ(1, app.Link().EnsureStarted());  // started now
    EXPECT_EQ(0, app.Link().EnsureStarted());  // the next start waits for its pause
    server.window = Window::Answering;
    EXPECT_EQ(2, app.Link().EnsureStarted());
    EXPECT_EQ(1, server.launches);
}

// The wait for an answer a loaded machine may name: only ever longer than the usual one, and
// bounded; what is not a plain number changes nothing.
TEST(ServerLinkPolicy, NamedAnswerWaitIsLongerAndBounded) {
    const struct {
        const char* named;
        uint32_t ms;
    } kCases[] = {
        {nullptr, kUsualServerAnswerMs},
        {"", kUsualServerAnswerMs},
        {"20000", 20000},
        {"100", kUsualServerAnswerMs},
        {"0", kUsualServerAnswerMs},
        {"-20000", kUsualServerAnswerMs},
        {"2000ms", kUsualServerAnswerMs},
        {" 2000", kUsualServerAnswerMs},
        {"99999999999999999999999", kLongestServerAnswerMs},
        {"4294967297", kLongestServerAnswerMs},
        {"60001", kLongestServerAnswerMs},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.ms, ServerAnswerMs(c.named)) << (c.named != nullptr ? c.named : "(none)");
    }
}

}  // namespace
