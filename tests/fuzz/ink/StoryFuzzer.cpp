// libFuzzer target: loads arbitrary bytes as a compiled story and plays it, taking choices
// the input picks, saving and reloading the state on the way; also feeds the input as a
// saved state. Nothing may crash, hang or leak; failures must come back as errors.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ink/Story.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::ink;
    if (size < 2) {
        return 0;
    }
    // The first byte picks options and the choice order; the rest is the JSON.
    uint8_t control = data[0];
    std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
    StoryOptions options;
    options.random = (control & 1) ? RandomAlgorithm::InkJs : RandomAlgorithm::DotNet;
    options.numbers = (control & 2) ? NumberSemantics::InkJs : NumberSemantics::Reference;
    options.allowExternalFunctionFallbacks = (control & 4) == 0;
    options.maxStepsPerContinue = 3000;
    options.maxCallStackDepth = 200;
    auto content = Story::LoadContent(json);
    if (!content) {
        return 0;
    }
    auto made = Story::FromContent(content.Value(), options);
    if (!made) {
        return 0;
    }
    Story story = std::move(made).Value();
    story.SetStorySeed(control);
    (void)story.BindExternalFunction(
        "add", [](std::span<const VariableValue> args) -> ExternalResult {
            return args.empty() ? ExternalResult{0} : ExternalResult{ToString(args[0])};
        });
    for (int round = 0; round < 20; ++round) {
        for (int lines = 0; story.CanContinue() && lines < 50; ++lines) {
            story.Continue();
            story.CurrentTags();
        }
        const auto& choices = story.CurrentChoices();
        if (choices.empty()) {
            break;
        }
        if (round % 3 == 1) {
            std::string saved = story.StateToJson();
            auto other = Story::FromContent(content.Value(), options);
            if (other && other.Value().LoadStateJson(saved)) {
                story = std::move(other).Value();
            }
        }
        const auto& now = story.CurrentChoices();
        if (now.empty()) {
            break;
        }
        int pick = static_cast<int>(data[(round + 1) % size] % now.size());
        (void)story.ChooseChoiceIndex(pick);
    }
    for (const std::string& name : story.GlobalVariableNames()) {
        auto value = story.GetVariable(name);
        if (value) {
            (void)story.SetVariable(name, value.Value());
        }
    }
    (void)story.ChoosePathString(json.substr(0, std::min<size_t>(json.size(), 24)));
    // The same bytes as a saved state of the story.
    (void)story.LoadStateJson(json);
    for (int lines = 0; story.CanContinue() && lines < 50; ++lines) {
        story.Continue();
    }
    return 0;
}
