#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace game::FindTheDifference {

/// One picture of the game with its position in the designer's list, which pairs a question
/// picture with the answer picture at the same position. `Sprite` is decoded from
/// `SpriteName` when the picture is first shown.
struct Choice {
    engine::ui::SpritePtr Sprite;
    std::string SpriteName;
    std::string Name = "undefined";
    int AnswerVal = -1;
};

}  // namespace game::FindTheDifference
