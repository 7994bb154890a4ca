/*
 * Reads the machine's total memory from Linux and gives network states their names.
 */
#include "engine/Device.h"

#include <fstream>
#include <sstream>

namespace engine {

int32_t Device::systemMemoryMB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kb = 0;
    while (meminfo >> label) {
        // The file counts in kilobytes: 8192000 becomes 8000.
        if (label == "MemTotal:" && meminfo >> kb) return static_cast<int32_t>(kb / 1024);
        // Drops the rest of the line so that the next read starts at a label.
        meminfo.ignore(1 << 16, '\n');
    }
    // Without a readable total, the default of Device stands in.
    return Device{}.memoryMB;
}

const char* reachabilityName(Reachability r) {
    switch (r) {
        case Reachability::NotReachable:
            return "none";
        case Reachability::ReachableViaCarrierDataNetwork:
            return "carrier";
        case Reachability::ReachableViaLocalAreaNetwork:
            return "local";
    }
    return "none";
}

}  // namespace engine
