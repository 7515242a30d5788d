// The passer-by content of a map.
#include "game/world/NPCContentList.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"

namespace game {

namespace {

// Supplies the texts for a new passer-by and ties content keys to the members they fill. Draw
// picks a random entry, counting on Range to leave out its upper bound, and gives an empty string
// for an empty list, so GetNpcContent can pass on any list unchecked.
std::string Draw(const std::vector<std::string>& list) {
    if (list.empty()) {
        return {};
    }
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// Slot 0 is the name, slot 1 the description. The draws are independent, so equal positions in the
// two lists are not paired.
std::vector<std::string> NPCContentList::GetNpcContent(bool isMale) const {
    return {Draw(isMale ? NameListM : NameListF),
            Draw(isMale ? DescriptionListM : DescriptionListF)};
}

void NPCAppearanceData::Describe(engine::FieldList<NPCAppearanceData>& fields) {
    fields.Add("Male", &NPCAppearanceData::Male);
    fields.Add("ImageName", &NPCAppearanceData::ImageName);
    fields.Add("ModelIndex", &NPCAppearanceData::ModelIndex);
}

void NPCScenarioPack::Describe(engine::FieldList<NPCScenarioPack>& fields) {
    fields.Add("Category", &NPCScenarioPack::Category);
    fields.Add("ScriptFileNames", &NPCScenarioPack::ScriptFileNames);
}

void NPCContentList::Describe(engine::FieldList<NPCContentList>& fields) {
    fields.Add("NameListM", &NPCContentList::NameListM);
    fields.Add("DescriptionListM", &NPCContentList::DescriptionListM);
    fields.Add("NameListF", &NPCContentList::NameListF);
    fields.Add("DescriptionListF", &NPCContentList::DescriptionListF);
    fields.Add("NpcTemplate", &NPCContentList::NpcTemplate);
    // The slow range ends at 4 and the fast one starts at 4.1, so values within their ranges keep
    // their order.
    fields.Add("SlowSpeed", &NPCContentList::SlowSpeed).Range(0.1f, 4).Unit("m/s");
    fields.Add("FastSpeed", &NPCContentList::FastSpeed).Range(4.1f, 6).Unit("m/s");
    fields.Add("AppearancePresets", &NPCContentList::AppearancePresets);
    fields.Add("ScenarioPacks", &NPCContentList::ScenarioPacks);
}

}  // namespace game
