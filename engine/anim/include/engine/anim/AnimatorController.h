#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/content/Fields.h"

namespace engine {

// The state machine of an Animator as content declares it: parameters, named states that
// play clips, and transitions between them on conditions.

enum class AnimatorParameterType { Float, Bool, Trigger };

constexpr auto EnumNames(AnimatorParameterType) {
    return std::to_array<EnumName<AnimatorParameterType>>(
        {{"FLOAT", AnimatorParameterType::Float},
         {"BOOL", AnimatorParameterType::Bool},
         {"TRIGGER", AnimatorParameterType::Trigger}});
}

/// A value the game sets and transitions test.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// The starting value of a float parameter.
    float defaultFloat = 0;
    /// The starting value of a bool parameter.
    bool defaultBool = false;

    static void Describe(FieldList<AnimatorParameter>& fields);
};

/// How a condition tests its parameter: floats against the threshold, bools and triggers as
/// set (IF) or not set (IF_NOT).
enum class AnimatorConditionMode { Greater, Less, If, IfNot };

constexpr auto EnumNames(AnimatorConditionMode) {
    return std::to_array<EnumName<AnimatorConditionMode>>(
        {{"GREATER", AnimatorConditionMode::Greater},
         {"LESS", AnimatorConditionMode::Less},
         {"IF", AnimatorConditionMode::If},
         {"IF_NOT", AnimatorConditionMode::IfNot}});
}

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    static void Describe(FieldList<AnimatorCondition>& fields);
};

/// A named state that plays one clip.
struct AnimatorState {
    std::string name;
    /// The clip's name in the Animator's clip set; empty for a state that holds the rest pose.
    std::string clip;
    bool loop = true;
    /// Playback speed factor; 0 to 10.
    float speed = 1;

    static void Describe(FieldList<AnimatorState>& fields);
};

/// A change of state when every condition holds (and the exit time has passed, when it has
/// one), cross-fading over `duration`.
struct AnimatorTransition {
    /// The state it leaves; empty for any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// Seconds of cross-fade; 0 to 10.
    float duration = 0.25f;
    bool hasExitTime = false;
    /// The share of the state's clip (1 = once through) after which it may leave; 0 to 100.
    float exitTime = 1;

    static void Describe(FieldList<AnimatorTransition>& fields);
};

}  // namespace engine
