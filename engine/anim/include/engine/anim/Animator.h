#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationClip.h"

namespace engine {

/// Plays node animation clips on its object's parts through a small state machine: the game
/// sets parameters (SetFloat("Speed", v), SetBool, SetTrigger) or asks for a state (Play),
/// and transitions whose conditions hold cross-fade to the next state. Clips address parts by
/// object name, under the Animator's object. Evaluated after every Update, in scaled time.
class Animator : public Component {
public:
    /// The clips the states play (a model file's animations).
    Asset<AnimationClipSet> clips;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// The state entered at start; empty for the first state.
    std::string defaultState;

    static void Describe(FieldList<Animator>& fields);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Enters a state at once, from its start. An empty name does nothing; an unknown one is
    /// warned about.
    void Play(std::string_view state);
    /// Cross-fades to a state over `seconds`.
    void CrossFade(std::string_view state, float seconds);

    /// The state playing (the one being left during a cross-fade); empty before start.
    const std::string& CurrentState() const;
    bool IsInTransition() const { return next_ >= 0; }
    /// The state being faded to; empty when not in a transition.
    const std::string& NextState() const;
    /// How many times the current state's clip has played through (1.5 = halfway the second).
    float NormalizedTime() const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    struct Value {
        AnimatorParameterType type;
        float number = 0;
        bool flag = false;
    };
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    /// Moves time on by `seconds` and poses the parts.
    void Advance(float seconds);
    Value* Find(std::string_view name, AnimatorParameterType type);
    const Value* Find(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    bool Holds(const AnimatorTransition& transition) const;
    void CheckTransitions();
    void Enter(int state);
    void Bind();
    void Sample(int state, float seconds, std::vector<Pose>& pose) const;
    void ApplyPose();

    std::unordered_map<std::string, Value> values_;
    std::vector<const AnimationClip*> stateClips_;
    /// Per state, per channel of its clip: the part's index in targets_ (-1: no such part).
    std::vector<std::vector<int>> bindings_;
    std::vector<Ref<SceneObject>> targets_;
    std::vector<Pose> rest_, poseA_, poseB_;
    int current_ = -1, next_ = -1;
    float time_ = 0, nextTime_ = 0, fade_ = 0, fadeDuration_ = 0;
    bool bound_ = false;
};

}  // namespace engine
