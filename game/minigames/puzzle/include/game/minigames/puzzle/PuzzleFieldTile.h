#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// One tile of the puzzle field; its object's image shows the colour of what fills it.
class PuzzleFieldTile : public engine::Component {
public:
    /// Designer field: TileNumber.
    static void Describe(engine::FieldList<PuzzleFieldTile>& fields);

    /// Designer-set; nothing reads it.
    int TileNumber = 0;
    bool isFilled = false;
};

}  // namespace game
