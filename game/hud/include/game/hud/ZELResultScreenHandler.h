#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

/// The day-result display of the day report: the day number, the day's counters, one bar
/// per value category and an encouragement line chosen at random.
class ZELResultScreenHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Text> txt_dayNum;
    engine::Ref<engine::ui::Text> txt_coinObtained;
    engine::Ref<engine::ui::Text> txt_npcIntimacy;
    engine::Ref<engine::ui::Text> txt_answeredQuestion;
    engine::Ref<engine::ui::Text> txt_quote;
    /// One bar per value category, categories 0 to 4; they take percentages.
    std::vector<engine::Ref<engine::ui::Slider>> sliders;
    /// Percentage text beside each bar (optional), written as the HUD writes them.
    std::vector<engine::Ref<engine::ui::Text>> percentTexts;

    /// "Hari " and the day, the three counters, the bars and a random quote.
    void UpdateResultScreen(int weekNum, int coinObtained, int npcIntimacy, int answeredQuestion,
                            float p0, float p1, float p2, float p3, float p4);

    /// The encouragement lines, one of which is shown on each update.
    const std::array<std::string, 3>& QuoteList() const { return _quoteList; }

    /// The designer fields content files set.
    static void Describe(engine::FieldList<ZELResultScreenHandler>& fields);

private:
    std::array<std::string, 3> _quoteList = {"Jangan menyerah, kamu pasti bisa",
                                             "Kamu hebat sekali, ayo tingkatkan lagi",
                                             "Ayo tetap semangat"};
};

}  // namespace game
