// The numbers, bars and encouragement line of the day report.
#include "game/hud/ZELResultScreenHandler.h"

#include <random>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/HudNumbers.h"

namespace game {

namespace {

// Does nothing when the text is not set, so a screen without one of these lines still fills in the
// others.
void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

void ZELResultScreenHandler::UpdateResultScreen(int weekNum, int coinObtained, int npcIntimacy,
                                                int answeredQuestion, float p0, float p1, float p2,
                                                float p3, float p4) {
    Write(txt_dayNum, "Hari " + std::to_string(weekNum));
    Write(txt_coinObtained, std::to_string(coinObtained));
    Write(txt_npcIntimacy, std::to_string(npcIntimacy));
    Write(txt_answeredQuestion, std::to_string(answeredQuestion));
    // The index ties p0 to p4 to the sliders and percent texts. Either list may be shorter than
    // five: with three sliders, p3 and p4 move no slider but can still be written as text.
    const float percentages[5] = {p0, p1, p2, p3, p4};
    for (std::size_t k = 0; k < 5; ++k) {
        if (k < sliders.size() && sliders[k]) {
            sliders[k]->SetValue(percentages[k]);
        }
        if (k < percentTexts.size()) {
            Write(percentTexts[k], PercentText(percentages[k]));
        }
    }
    // Seeded on the first call only; later reports go on with the same number sequence.
    static std::minstd_rand random{std::random_device{}()};
    // Both bounds are inclusive, hence size minus 1: four quotes give an index from 0 to 3.
    std::uniform_int_distribution<std::size_t> pick(0, _quoteList.size() - 1);
    Write(txt_quote, _quoteList[pick(random)]);
}

}  // namespace game
