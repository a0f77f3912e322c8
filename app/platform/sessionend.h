#pragma once

class QSessionManager;

// The desktop session's end as the window answers it: whether the user may be asked now, and
// the window's answer. QtSessionEnd is the session manager's own; tests script one.
class SessionEnd {
public:
    virtual ~SessionEnd() = default;
    // The session manager lets this program ask the user now.
    virtual bool MayAsk() = 0;
    // The program has asked what it had to: other programs may ask theirs.
    virtual void DoneAsking() = 0;
    // The user goes on working: the session does not end, where the manager allows it.
    virtual void Cancel() = 0;
};

class QtSessionEnd : public SessionEnd {
public:
    explicit QtSessionEnd(QSessionManager& manager) : manager_(manager) {}
    bool MayAsk() override;
    void DoneAsking() override;
    void Cancel() override;

private:
    QSessionManager& manager_;
};
