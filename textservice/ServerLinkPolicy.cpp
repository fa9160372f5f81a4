// The link's state: up while a trusted server answers; down from the first failure until a
// server answers again. While down, keys are not the service's to handle.
#include "ServerLinkPolicy.h"

uint32_t ServerAnswerMs(const char* named) {
    if (named == nullptr || *named == '\0') {
        return kUsualServerAnswerMs;
    }
    uint64_t value = 0;
    for (const char* digit = named; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') {
            return kUsualServerAnswerMs;
        }
        // Past the bound the digits that follow change nothing.
        value = value > kLongestServerAnswerMs ? value : value * 10 + (*digit - '0');
    }
    if (value <= kUsualServerAnswerMs) {
        return kUsualServerAnswerMs;
    }
    return value < kLongestServerAnswerMs ? static_cast<uint32_t>(value) : kLongestServerAnswerMs;
}

bool ServerLinkPolicy::IsUp() {
    m_launchedNow = false;
    if (!m_isDown) {
        if (m_channel.FindServer() != 0) {
            return true;
        }
        GoDown();
    }
    const uint64_t window = m_channel.FindServer();
    if (window != 0 && window == m_unansweringWindow) {
        // A window that stopped answering is asked again now and then, never at every key:
        // each question may cost the whole time-out.
        if (m_channel.NowMs() < m_nextProbeMs) {
            return false;
        }
        m_nextProbeMs = m_channel.NowMs() + kProbePauseMs;
        if (!m_channel.Probe()) {
            return false;
        }
    }
    if (window != 0 && m_channel.IsServerStarting()) {
        // Its bar exists before its dictionaries are loaded: keys sent now would wait for
        // the time-out and reach the server late, as input nobody sees.
        return false;
    }
    if (window != 0) {
        m_isDown = false;
        m_unansweringWindow = 0;
        m_staleDropped = false;
        m_starts = 0;
        m_nextStartMs = 0;
        return true;
    }
    m_unansweringWindow = 0;  // it went: a start is due
    TryStart();
    return false;
}

Delivery ServerLinkPolicy::Send(uint32_t message,
                                uint64_t wParam,
                                int64_t lParam,
                                int64_t& answer) {
    answer = 0;
    if (!IsUp()) {
        return Delivery::NoServer;
    }
    const Delivery delivery = m_channel.Send(message, wParam, lParam, answer);
    if (delivery == Delivery::Answered) {
        return delivery;
    }
    GoDown();
    m_unansweringWindow = delivery == Delivery::NoAnswer ? m_channel.FindServer() : 0;
    m_nextProbeMs = m_channel.NowMs() + kProbePauseMs;
    if (m_unansweringWindow == 0) {
        TryStart();
    }
    return delivery;
}

int ServerLinkPolicy::EnsureStarted() {
    if (IsUp()) {
        return 2;
    }
    if (m_launchedNow) {
        return 1;
    }
    return m_channel.IsServerStarting() ? 2 : 0;
}

void ServerLinkPolicy::GoDown() {
    m_isDown = true;
    if (!m_staleDropped) {
        m_staleDropped = true;
        m_channel.DropStaleInput();
    }
}

void ServerLinkPolicy::TryStart() {
    const uint64_t now = m_channel.NowMs();
    if (m_starts >= kMaxStarts || now < m_nextStartMs || m_channel.IsServerStarting() ||
        !m_channel.MayStartServer()) {
        return;
    }
    // Each start waits twice as long as the one before: a server that cannot start is tried
    // a few times, never at every key.
    m_nextStartMs = now + (kFirstStartPauseMs << m_starts);
    ++m_starts;
    m_launchedNow = m_channel.LaunchServer();
}
