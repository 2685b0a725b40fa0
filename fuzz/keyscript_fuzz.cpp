// Fuzz target: key scripts. A script that loads is played through every
// frame at which something happens, and the events it queued are taken.
#include <climits>

#include "fuzz_support.h"
#include "platform/plat_events.h"
#include "platform/plat_keyscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The event poll needs SDL up.
    qfuzz::Start(qfuzz::Needs::Display);
    const std::string path = qfuzz::WriteInput(data, size, "keys.txt");
    std::string error;
    if (PLAT_LoadKeyScript(path.c_str(), &error)) {
        for (const int frame : {0, 1, 2, 100, 10000, 1000000, INT_MAX}) {
            PLAT_KeyScriptFrame(frame);
            PlatEvent event{};
            while (PLAT_PollEvent(&event)) {}
        }
    }
    PLAT_ClearKeyScript();
    PLAT_ClearScriptedKeys();
    return 0;
}
