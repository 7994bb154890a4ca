// Any bytes as the save file the store opens: it loads what it can, sets aside what it
// cannot use, and goes on saving, without crashing, hanging or waiting on the disk.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ScratchFolder.h"
#include "engine/SqlitePrefBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFolder folder("longshot-fuzz-store");
    folder.clear();  // side files and files set aside by the last input
    folder.write(engine::SqlitePrefBackend::kFileName, data, size);
    engine::SqlitePrefOptions options;
    options.busyTimeout = std::chrono::milliseconds(0);  // nobody else holds the file here
    options.durability = engine::PrefDurability::AtSync;
    // A file the store must leave alone (one of a newer format, say) keeps the run in
    // memory: only a store that said nothing of the kind must keep what it committed.
    bool inMemory = false;
    auto warn = [&inMemory](const std::string& text) {
        if (text.find("memory") != std::string::npos) inMemory = true;
    };
    {
        auto store = engine::SqlitePrefBackend::open(folder.path(), warn, options);
        auto entries = store->loadAll();
        engine::PrefBackend::Changes changes;
        for (const auto& [key, value] : entries)
            if (key != "Cash") changes.emplace_back(key, value + (value < INT32_MAX ? 1 : 0));
        changes.emplace_back("Cash", 100);
        store->commit(changes);
        store->sync();
    }
    // What was committed is there on the next open.
    auto again = engine::SqlitePrefBackend::open(folder.path(), warn, options);
    auto entries = again->loadAll();
    auto cash = entries.find("Cash");
    if (!inMemory && (cash == entries.end() || cash->second != 100)) __builtin_trap();
    return 0;
}
