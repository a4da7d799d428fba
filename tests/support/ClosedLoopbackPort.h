#pragma once

namespace qm::test {

// A port on 127.0.0.1 that is bound but never listened on, so connecting to it is refused
// for as long as this object lives (no other program can take the port meanwhile).
class ClosedLoopbackPort {
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;
    int port() const { return number; }

private:
    int fd = -1;
    int number = 0;
};

}  // namespace qm::test
