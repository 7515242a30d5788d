// The development entry to a conversation: the main scene with one script and one cast
// character, until characters on the maps start conversations.
#include "game/app/DevDialogue.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/app/MainSceneStart.h"
#include "game/core/AssetManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/NPCInteraction.h"
#include "game/hud/UIManager.h"

namespace game {

namespace {

// Builds the runtime record for one cast entry. "Data" must be there, since at() throws without
// it, and FindCastCharacter turns that into an error result. The other fields fall back to their
// defaults when missing, while a value of the wrong type also throws.
CastCharacter ReadCharacter(const nlohmann::json& entry) {
    const nlohmann::json& data = entry.at("Data");
    auto record = std::make_shared<NPCData>();
    record->ID = data.value("ID", "");
    record->Name = data.value("Name", "");
    record->Gender = data.value("Gender", "");
    record->Description = data.value("Description", "");
    record->ImageName = data.value("ImageName", "");
    // The energy cost is kept as text, because UseEnergy takes it in that form, so its default is
    // "0" and not a number.
    record->EnergyUsage = data.value("EnergyUsage", "0");
    record->IntimacyGain = data.value("IntimacyGain", 0);
    // Adds one blank scenario record per listed script: three names give three records, and a
    // missing list gives none. The names themselves are not copied.
    for (std::size_t i = 0; i < entry.value("scriptScenarioNames", nlohmann::json::array()).size();
         ++i) {
        record->scenarioRecord.emplace_back();
    }
    // NpcLogo stands beside "Data" in the entry, not inside it.
    return {record, entry.value("NpcLogo", "")};
}

/// Waits until the game has started and its dialogue runner has registered, then starts the
/// conversation once.
class DevDialogueStart : public engine::Component {
public:
    std::string scriptName;
    // Empty when no cast character goes with the script. The conversation then runs on a blank
    // NPCData, with no icon set and no energy used.
    std::optional<CastCharacter> character;

protected:
    void Update() override {
        GameManager& manager = GameManager::Instance();
        game::DialogueManager* dialogue = manager.DialogueManager.Get();
        // Start uses the progress and asset managers without checking them again, so the wait has
        // to cover them as well as the dialogue.
        if (!manager.gameStarted || !dialogue || !manager.UIManager || !manager.ProgressManager ||
            !manager.AssetManager) {
            return;
        }
        // Switched off before the conversation opens, so a later frame does not start it again.
        SetEnabled(false);
        Start(manager, *dialogue);
    }

private:
    // Sets up everything the conversation reads or calls back, and starts the chapter last.
    void Start(GameManager& manager, game::DialogueManager& dialogue) {
        std::shared_ptr<NPCData> record =
            character ? character->record : std::make_shared<NPCData>();
        if (character) {
            int category = CategoryOfLogo(character->NpcLogo);
            const auto& stats = GameData::Instance().PlayerStats;
            // A negative category turns into a huge unsigned index and fails the same range check
            // as one that is too large. With 5 stats, both -1 and 5 give an empty display name.
            std::string display = static_cast<std::size_t>(category) < stats.size()
                                      ? stats[static_cast<std::size_t>(category)]->DisplayName
                                      : std::string();
            dialogue.SetIconDialog(manager.AssetManager->GetSprite(character->NpcLogo), display);
            // The result is not looked at, so the conversation opens even when UseEnergy returns
            // false. The dev minigame stays closed in that case.
            manager.ProgressManager->UseEnergy(record->EnergyUsage, true);
            record->AddIntimacy();
        }
        dialogue.TargetNPCData = record;
        dialogue.UpdateCoinDialogDisplay();
        dialogue.OnDialogueCompleted = [record] {
            GameManager& game = GameManager::Instance();
            if (game.DialogueManager) {
                game.DialogueManager->OnDialogueCompleted = nullptr;
            }
            ++record->interactionTimes;
            record->HasBeenAskedForToday = true;
            GameData& model = GameData::Instance();
            ++model.AnsweredQuestion;
            if (game.ProgressManager) {
                game.ProgressManager->UpdateNPC(*record);
            }
            engine::Log::Warning("save npc data.");
            // The answer count is raised before this save, so the saved model includes it.
            model.SaveToDevice(true);
            engine::Log::Info("CUR ANSWRED QUESTION = " + std::to_string(model.AnsweredQuestion));
        };
        dialogue.StartChapter(scriptName);
    }
};

}  // namespace

// Looks a character up by ID, or by script when the ID is empty. A script that nobody lists gives
// an empty optional, which is a valid result, but an ID that is not found is an error.
engine::Result<std::optional<CastCharacter>> FindCastCharacter(
    const std::filesystem::path& contentRoot, const std::string& scriptName,
    const std::string& characterId) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With the error code overload a missing cast folder does not throw. The list stays empty and
    // the search ends as if nobody matched.
    for (const auto& entry : std::filesystem::directory_iterator(contentRoot / "cast", error)) {
        if (entry.path().filename().string().ends_with(".cast.json")) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting makes the first match the same on each run when
    // several characters list the same script.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        try {
            // A file that cannot be opened reads as empty input, which makes the parser throw, so
            // it ends in the same error as broken JSON.
            std::ifstream in(file);
            const nlohmann::json cast = nlohmann::json::parse(in);
            for (const nlohmann::json& entry : cast.at("Characters")) {
                const auto scripts = entry.value("scriptScenarioNames", std::vector<std::string>{});
                // A given ID decides alone: the character is taken even if it does not list
                // scriptName.
                bool wanted = characterId.empty() ? std::find(scripts.begin(), scripts.end(),
                                                              scriptName) != scripts.end()
                                                  : entry.at("Data").value("ID", "") == characterId;
                if (wanted) {
                    return std::optional<CastCharacter>(ReadCharacter(entry));
                }
            }
        } catch (const nlohmann::json::exception& e) {
            return engine::Result<std::optional<CastCharacter>>::Error(
                "cannot read the cast file " + file.string() + ": " + e.what());
        }
    }
    if (!characterId.empty()) {
        return engine::Result<std::optional<CastCharacter>>::Error(
            "no character with the ID '" + characterId + "' in " + (contentRoot / "cast").string());
    }
    return std::optional<CastCharacter>();
}

void StartDevDialogue(engine::World& world, const std::filesystem::path& contentRoot,
                      std::string scriptName, std::optional<CastCharacter> character) {
    // The listener outlives this call, so it holds its own copies of the script name and
    // character.
    world.Scenes().AddSceneLoadedListener([scriptName, character](engine::Scene& scene,
                                                                  engine::LoadSceneMode) {
        if (scene.Name() != "MainScene") {
            return;
        }
        auto& start = engine::SceneObject::Create("DevDialogue").AddComponent<DevDialogueStart>();
        start.scriptName = scriptName;
        start.character = character;
    });
    // A returning player with a name, as after a sign-in: the conversation opens without the
    // first day's tutorial and the script has someone to address.
    GameData& model = GameData::Instance();
    model.IsLoggedIn = true;
    // A name already in the model is kept, together with its gender.
    if (model.PlayerName.empty()) {
        model.PlayerName = "Andi";
        model.Gender = "male";
    }
    // Comes last, so the listener and the player data are in place before the scene starts to
    // load.
    StartMainScene(world, contentRoot);
}

}  // namespace game
