// What the service does when the server is missing, hung or gone, so that typing never
// sticks: keys go to the application as if the input method were off, the stale input is
// dropped, and the server is started again at a bounded pace. Pure: the windows, the
// exchange file and the clock come through ServerChannel.
#pragma once

#include <cstdint>

// What became of a message to the server.
enum class Delivery {
    Answered,  // the server handled it (the answer is valid)
    NoServer,  // no trusted server window to send to
    NoAnswer,  // the window went, refused or did not answer in time
};

class ServerChannel {
  public:
    virtual ~ServerChannel() = default;
    // The trusted server window that exists now (found afresh when the known one went), as a
    // number that tells windows apart; 0 when there is none.
    virtual uint64_t FindServer() = 0;
    // Sends to the trusted server window, checked at the moment of sending, with a time-out.
    virtual Delivery Send(uint32_t message, uint64_t wParam, int64_t lParam, int64_t& answer) = 0;
    // A cheap message that only shows whether the server answers again.
    virtual bool Probe() = 0;
    // Whether a server shows its start-up window: it is coming, start nothing.
    virtual bool IsServerStarting() = 0;
    // Whether this process may start the server (never with more than the person's normal
    // rights).
    virtual bool MayStartServer() = 0;
    virtual bool LaunchServer() = 0;
    // Forgets the input the server left pending, in the exchange file and in the server.
    virtual void DropStaleInput() = 0;
    virtual uint64_t NowMs() = 0;
};

// How long a key message may wait for the server's answer before the server is taken as gone
// for it: a key must never hold the application up for long. A machine too loaded to answer in
// that time (a test run beside builds, where a late answer is no fault) may name a longer wait,
// in decimal milliseconds, up to the bound; a shorter one, or anything else, leaves the usual.
constexpr uint32_t kUsualServerAnswerMs = 500;
constexpr uint32_t kLongestServerAnswerMs = 60000;
uint32_t ServerAnswerMs(const char* named);

class ServerLinkPolicy {
  public:
    // Starts of the server allowed in one outage, and the pause before each of them.
    static constexpr int kMaxStarts = 5;
    static constexpr uint64_t kFirstStartPauseMs = 2000;
    // While the server does not answer, it is asked again at most this often.
    static constexpr uint64_t kProbePauseMs = 1000;

    explicit ServerLinkPolicy(ServerChannel& channel) : m_channel(channel) {}

    // Before a key is handled: whether a server takes keys. When none does, the stale input
    // is dropped (once per outage) and a start is made when one is due.
    bool IsUp();
    // Sends a message; a failure ends the link as IsUp does.
    Delivery Send(uint32_t message, uint64_t wParam, int64_t lParam, int64_t& answer);
    // At activation: 2 when the server runs or is starting, 1 when it was just started, 0 when
    // it could not be started (now or under the pacing).
    int EnsureStarted();

  private:
    void GoDown();
    void TryStart();

    ServerChannel& m_channel;
    // Down until a ready server is seen: one found still starting takes no keys yet.
    bool m_isDown = true;
    bool m_staleDropped = false;
    int m_starts = 0;                  // starts made in this outage
    uint64_t m_nextStartMs = 0;        // no start before this time
    uint64_t m_nextProbeMs = 0;        // a window that did not answer is asked again from then
    uint64_t m_unansweringWindow = 0;  // the window that did not answer, 0 none
    bool m_launchedNow = false;        // the last IsUp started the server
};
