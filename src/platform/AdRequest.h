#pragma once

#include <cstdint>

namespace platform {

// What an ad load asks the network for. The game adds nothing to it; each one carries its
// own serial so a load can be told from the next.
class AdRequest {
public:
    class Builder {
    public:
        AdRequest Build() const;
    };

    uint64_t serial() const { return serial_; }

private:
    explicit AdRequest(uint64_t serial) : serial_(serial) {}
    uint64_t serial_;
};

}  // namespace platform
