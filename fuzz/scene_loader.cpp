// Any bytes as a scene file: the loader reports its faults, each naming the file, and
// never crashes, hangs, or takes memory out of proportion to the file.
#include <cstddef>
#include <cstdint>

#include "ScratchFolder.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"

namespace fuzz {

// A component with a field of every kind a scene can set, so that values reach each of
// the loader's conversions.
class FuzzHolder : public engine::Component {
    ENGINE_COMPONENT(FuzzHolder)
public:
    int32_t count = 0;
    float speed = 0;
    double span = 0;
    bool on = false;
    std::string label;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> caption;
    std::array<engine::Ref<engine::GameObject>, 3> slots;
    std::vector<int32_t> numbers;
    std::vector<float> weights;
    void Tap() { ++count; }
    void TapBy(int n) { count = n; }
};

ENGINE_REFLECT(FuzzHolder) {
    r.field("count", &FuzzHolder::count)
        .field("speed", &FuzzHolder::speed)
        .field("span", &FuzzHolder::span)
        .field("on", &FuzzHolder::on);
    r.field("label", &FuzzHolder::label)
        .field("panel", &FuzzHolder::panel)
        .field("caption", &FuzzHolder::caption);
    r.array("slots", &FuzzHolder::slots, {"SlotOne", "SlotTwo", "SlotThree"});
    r.array("numbers", &FuzzHolder::numbers);
    r.array("weights", &FuzzHolder::weights);
    r.method("Tap", &FuzzHolder::Tap).method("TapBy", &FuzzHolder::TapBy);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFolder folder("longshot-fuzz-scene");
    static engine::Engine engine;
    static const bool registered = (engine.registry().add<fuzz::FuzzHolder>(), true);
    (void)registered;
    folder.write("fuzz.json", data, size);
    engine::SceneLoader loader(folder.path(), engine.registry());
    auto faults = loader.validateAll();
    for (const auto& fault : faults)
        if (fault.rfind((folder.path() / "fuzz.json").string() + ": ", 0) != 0) __builtin_trap();
    return 0;
}
