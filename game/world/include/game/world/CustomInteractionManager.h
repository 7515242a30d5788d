#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class IToggleSpecialUI;
class InteractableObject;

/// What a tappable object of a map does.
enum class InteractionActionType {
    NONE = 0,
    HOME_WARDROBE = 1,
    HOME_DINNERTABLE = 2,
    /// Opens or closes the trip window.
    HOME_DOOR = 3,
    TOWN_RESTAURANT = 4,
    TOWN_TAILOR = 5,
    TOWN_CARDEALER = 6,
    /// Selects trip destination TargetIndex.
    PORTAL = 7,
};

constexpr auto EnumNames(InteractionActionType) {
    using T = InteractionActionType;
    return std::to_array<engine::EnumName<T>>({{"NONE", T::NONE},
                                               {"HOME_WARDROBE", T::HOME_WARDROBE},
                                               {"HOME_DINNERTABLE", T::HOME_DINNERTABLE},
                                               {"HOME_DOOR", T::HOME_DOOR},
                                               {"TOWN_RESTAURANT", T::TOWN_RESTAURANT},
                                               {"TOWN_TAILOR", T::TOWN_TAILOR},
                                               {"TOWN_CARDEALER", T::TOWN_CARDEALER},
                                               {"PORTAL", T::PORTAL}});
}

/// One tappable object of a map and its action.
struct InteractableObjectData {
    /// A label for the designers.
    std::string ObjectName;
    /// Trip destination; PORTAL only.
    int TargetIndex = 0;
    InteractionActionType ActionType = InteractionActionType::NONE;
    engine::Ref<InteractableObject> ObjectInteractionComponent;

    static void Describe(engine::FieldList<InteractableObjectData>& fields);
};

/// Binds a map's tappable objects to the client shell's windows when the map starts.
class CustomInteractionManager : public engine::Component {
public:
    std::vector<InteractableObjectData> ObjectList;
    /// The shell's window operations, taken from the HUD.
    IToggleSpecialUI* specialUIManager = nullptr;

    /// Binds each object's action; nothing without the shell.
    void GenerateActions();

    static void Describe(engine::FieldList<CustomInteractionManager>& fields);

protected:
    void Start() override;

private:
    engine::Ref<engine::Component> shell_;
};

}  // namespace game
