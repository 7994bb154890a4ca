#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class Reachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// What the device reports about itself. The runner overrides every value.
struct Device {
    Reachability reachability = Reachability::ReachableViaLocalAreaNetwork;
    int32_t memoryMB = 4096;  // system memory size
    bool debugBuild = false;

    // Reads the system memory size from the OS, keeping the default where it can't.
    static int32_t systemMemoryMB();
};

const char* reachabilityName(Reachability r);  // "none", "carrier", "local"

}  // namespace engine
