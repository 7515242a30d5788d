// libFuzzer target: reads arbitrary bytes as a play script. Nothing may crash or hang; a
// script that is accepted must read the same from each of its lines alone, and its texts must
// read back the same when quoted again, as failure messages show them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/playscript/PlayScript.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

bool Same(const engine::PlayCommand& a, const engine::PlayCommand& b) {
    return a.kind == b.kind && a.target == b.target && a.text == b.text && a.point.x == b.point.x &&
           a.point.y == b.point.y && a.seconds == b.seconds && a.key == b.key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto script = engine::ParsePlayScript(text, "fuzz.play");
    if (!script) {
        Check(script.Message().rfind("fuzz.play:", 0) == 0);
        return 0;
    }
    int previous = 0;
    for (const engine::PlayCommand& command : script->commands) {
        Check(command.line > previous && !command.source.empty());
        previous = command.line;
        auto alone = engine::ParsePlayScript(command.source, "line");
        Check(alone && alone->commands.size() == 1 && Same(alone->commands[0], command));
        auto quoted = engine::ParsePlayScript(
            "log " + engine::QuotePlayArgument(command.target + command.text), "quoted");
        Check(quoted && quoted->commands.size() == 1 &&
              quoted->commands[0].target == command.target + command.text);
    }
    return 0;
}
