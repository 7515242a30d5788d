// The Animator's state machine: parameters, transitions, cross-fades and posing the parts.
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// CurrentState and NextState return references, so the empty name they fall back on has to outlive
// the call.
const std::string kNone;

/// The object named `name` at or under `root`, breadth first, or nullptr.
Transform* FindPart(Transform& root, const std::string& name) {
    std::vector<Transform*> queue{&root};
    // The vector serves as the queue and grows inside the loop. An index stays valid when
    // push_back reallocates, which an iterator would not. Of two parts with one name, the one
    // nearer the root wins.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i]->Owner().Name() == name) {
            return queue[i];
        }
        for (Transform* child : queue[i]->Children()) {
            queue.push_back(child);
        }
    }
    return nullptr;
}

}  // namespace

void AnimatorParameter::Describe(FieldList<AnimatorParameter>& fields) {
    fields.Add("name", &AnimatorParameter::name);
    fields.Add("type", &AnimatorParameter::type);
    fields.Add("defaultFloat", &AnimatorParameter::defaultFloat);
    fields.Add("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(FieldList<AnimatorCondition>& fields) {
    fields.Add("parameter", &AnimatorCondition::parameter);
    fields.Add("mode", &AnimatorCondition::mode);
    fields.Add("threshold", &AnimatorCondition::threshold);
}

void AnimatorState::Describe(FieldList<AnimatorState>& fields) {
    fields.Add("name", &AnimatorState::name);
    fields.Add("clip", &AnimatorState::clip);
    fields.Add("loop", &AnimatorState::loop);
    // At 0 the state stands still at its current time. A negative speed would give Sample a
    // negative time, which fmod does not wrap back into the clip.
    fields.Add("speed", &AnimatorState::speed).Range(0, 10);
}

void AnimatorTransition::Describe(FieldList<AnimatorTransition>& fields) {
    fields.Add("from", &AnimatorTransition::from);
    fields.Add("to", &AnimatorTransition::to);
    fields.Add("conditions", &AnimatorTransition::conditions);
    fields.Add("duration", &AnimatorTransition::duration).Range(0, 10).Unit("seconds");
    fields.Add("hasExitTime", &AnimatorTransition::hasExitTime);
    fields.Add("exitTime", &AnimatorTransition::exitTime).Range(0, 100);
}

void Animator::Describe(FieldList<Animator>& fields) {
    fields.Add("clips", &Animator::clips);
    fields.Add("parameters", &Animator::parameters);
    fields.Add("states", &Animator::states);
    fields.Add("transitions", &Animator::transitions);
    fields.Add("defaultState", &Animator::defaultState);
}

// Fills the value table that the setters, getters and conditions look in; until this has run, a
// setter finds no parameter and only warns. If two parameters share a name, the later one replaces
// the earlier.
void Animator::Awake() {
    for (const AnimatorParameter& p : parameters) {
        values_[p.name] = Value{p.type, p.defaultFloat, p.defaultBool};
    }
}

void Animator::Start() {
    Bind();
    // A Play or CrossFade made before Start has already entered a state, which must not be
    // replaced by the default one. With no states at all, current_ stays -1 and the later steps do
    // nothing.
    if (current_ < 0 && !states.empty()) {
        int first = defaultState.empty() ? 0 : StateIndex(defaultState);
        if (first < 0) {
            Log::Warning("Animator on '" + Owner().Name() + "': no state named '" + defaultState +
                         "'; starting in '" + states[0].name + "'");
            first = 0;
        }
        Enter(first);
    }
    // Poses the parts now, so that they do not stand in their rest pose until the first
    // LateUpdate.
    ApplyPose();
}

void Animator::LateUpdate() {
    Advance(Time::DeltaTime());
}

// Turns clip and part names into indices once, so that sampling each frame needs no name lookups.
// The parts' local transforms at this moment become the rest pose, so it has to run before a pose
// is written. From then on the order and size of states must not change, because stateClips_ and
// bindings_ are indexed in step with it.
void Animator::Bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    // Gives each part a single index shared by the clips of all states. That lets ApplyPose blend
    // two states entry by entry, even when their clips drive different parts.
    std::unordered_map<Transform*, int> slots;
    stateClips_.assign(states.size(), nullptr);
    bindings_.assign(states.size(), {});
    for (std::size_t s = 0; s < states.size(); ++s) {
        const std::string& clipName = states[s].clip;
        if (clipName.empty()) {
            continue;
        }
        const AnimationClip* clip = clips ? clips->Find(clipName) : nullptr;
        if (!clip) {
            Log::Warning("Animator on '" + Owner().Name() + "': state '" + states[s].name +
                         "' plays clip '" + clipName + "', which " +
                         (clips ? "'" + clips->name + "' does not hold" : "no clip set holds"));
            // The state remains usable without its clip: it has no bindings, and Sample leaves it
            // in the rest pose.
            continue;
        }
        stateClips_[s] = clip;
        for (const ClipChannel& channel : clip->channels) {
            Transform* target = FindPart(GetTransform(), channel.node);
            int slot = -1;
            if (target) {
                auto [it, added] = slots.try_emplace(target, static_cast<int>(targets_.size()));
                if (added) {
                    targets_.push_back(&target->Owner());
                    rest_.push_back(
                        {target->LocalPosition(), target->LocalRotation(), target->LocalScale()});
                }
                slot = it->second;
            }
            // A missing part is recorded as -1 instead of being left out, so that entry i still
            // belongs to channel i of the clip.
            bindings_[s].push_back(slot);
        }
    }
    poseA_ = rest_;
    poseB_ = rest_;
}

// The silent lookup, for getters and conditions: it accepts a parameter of whatever type and gives
// nullptr for an unknown name.
const Animator::Value* Animator::Find(std::string_view name) const {
    auto it = values_.find(std::string(name));
    return it == values_.end() ? nullptr : &it->second;
}

// The lookup behind the setters. A wrong type counts as not found, so SetFloat on a bool parameter
// warns and changes nothing.
Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) {
    auto it = values_.find(std::string(name));
    if (it == values_.end() || it->second.type != type) {
        Log::Warning("Animator on '" + Owner().Name() + "': parameter '" + std::string(name) +
                     "' does not exist" + (it == values_.end() ? "" : " with that type"));
        return nullptr;
    }
    return &it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float)) {
        v->number = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name);
    return v ? v->number : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool)) {
        v->flag = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name);
    return v && v->flag;
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) {
        v->flag = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) {
        v->flag = false;
    }
}

// Gives the first state with this name, so a later duplicate cannot be reached by name; -1 when
// there is none.
int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::Play(std::string_view state) {
    CrossFade(state, 0);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    if (state.empty()) {
        return;
    }
    int index = StateIndex(state);
    if (index < 0) {
        Log::Warning("Animator on '" + Owner().Name() + "': no state named '" + std::string(state) +
                     "'");
        return;
    }
    // The call may come before Start, and posing needs the clip and part tables.
    Bind();
    // With no time to fade over, or no state to fade from, the target is entered directly and
    // posed in the same call rather than at the next LateUpdate.
    if (seconds <= 0 || current_ < 0) {
        Enter(index);
        ApplyPose();
        return;
    }
    // The old state stays current and keeps playing while the new one runs from its start; Advance
    // makes the switch once fade_ reaches fadeDuration_.
    next_ = index;
    nextTime_ = 0;
    fade_ = 0;
    fadeDuration_ = seconds;
}

// Clearing next_ also drops a cross-fade in progress. Callers that want the new state to begin
// elsewhere than at 0 set time_ afterwards, as Advance does.
void Animator::Enter(int state) {
    current_ = state;
    next_ = -1;
    time_ = 0;
}

const std::string& Animator::CurrentState() const {
    return current_ >= 0 ? states[static_cast<std::size_t>(current_)].name : kNone;
}

const std::string& Animator::NextState() const {
    return next_ >= 0 ? states[static_cast<std::size_t>(next_)].name : kNone;
}

// time_ is not wrapped for looping states, so the result keeps growing: 5 seconds into a 2 second
// clip gives 2.5. A state with no clip, or one of zero length, gives 0 and so does not reach an
// exit time above 0.
float Animator::NormalizedTime() const {
    if (current_ < 0) {
        return 0;
    }
    const AnimationClip* clip =
        stateClips_.empty() ? nullptr : stateClips_[static_cast<std::size_t>(current_)];
    return clip && clip->duration > 0 ? time_ / clip->duration : 0;
}

// All conditions must hold; an empty list holds, which leaves the exit time as the only test. An
// unknown parameter, or a mode that does not suit the parameter's type, makes the whole transition
// fail.
bool Animator::Holds(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = Find(c.parameter);
        if (!v) {
            return false;
        }
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                // The comparison is strict: a value equal to the threshold satisfies neither
                // GREATER nor LESS.
                holds = v->type == AnimatorParameterType::Float && v->number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v->type == AnimatorParameterType::Float && v->number < c.threshold;
                break;
            case AnimatorConditionMode::If:
                holds = v->type != AnimatorParameterType::Float && v->flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v->type == AnimatorParameterType::Bool && !v->flag;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Starts at most one transition per call, and the first match in list order wins, so the order of
// transitions is their priority. Nothing is tested during a cross-fade, so a trigger set meanwhile
// waits until the fade has ended.
void Animator::CheckTransitions() {
    if (current_ < 0 || next_ >= 0) {
        return;
    }
    const std::string& here = CurrentState();
    for (const AnimatorTransition& t : transitions) {
        const bool anyState = t.from.empty();
        // A transition from any state skips its own target; otherwise it would restart that state
        // for as long as its conditions held.
        if ((anyState && t.to == here) || (!anyState && t.from != here)) {
            continue;
        }
        // With an exit time of 0.75, a 2 second clip may be left once time_ reaches 1.5. The exit
        // time is tested against total play time, so in a looping state it stays passed in later
        // rounds.
        if (t.hasExitTime ? NormalizedTime() < t.exitTime : t.conditions.empty()) {
            continue;  // a transition with neither would fire every frame
        }
        if (!Holds(t)) {
            continue;
        }
        // Triggers are used up only here, after every condition has held. One that is set while
        // another condition still fails therefore stays set for a later frame.
        for (const AnimatorCondition& c : t.conditions) {
            auto it = values_.find(c.parameter);
            if (it != values_.end() && it->second.type == AnimatorParameterType::Trigger) {
                it->second.flag = false;
            }
        }
        CrossFade(t.to, t.duration);
        return;
    }
}

void Animator::Advance(float seconds) {
    if (current_ < 0) {
        return;
    }
    // Runs before time moves on, so a state or fade that begins now already receives this frame's
    // seconds.
    CheckTransitions();
    time_ += seconds * states[static_cast<std::size_t>(current_)].speed;
    if (next_ >= 0) {
        nextTime_ += seconds * states[static_cast<std::size_t>(next_)].speed;
        // The fade runs on plain seconds, unaffected by the speed of either state. A 0.25 second
        // fade at 0.1 second frames reaches 0.1, 0.2 and then 0.3, where the switch happens.
        fade_ += seconds;
        if (fade_ >= fadeDuration_) {
            // Enter sets time_ to 0, so the time the new state has already played is saved and put
            // back; without that its clip would jump to its start when the fade ends.
            const float carried = nextTime_;
            Enter(next_);
            time_ = carried;
        }
    }
    ApplyPose();
}

// Fills pose with every part's transform at the given time. It begins from the rest pose, so a
// part or property the clip does not drive returns to rest instead of keeping what another state
// left there.
void Animator::Sample(int state, float seconds, std::vector<Pose>& pose) const {
    pose = rest_;
    const AnimationClip* clip = stateClips_[static_cast<std::size_t>(state)];
    if (!clip) {
        return;
    }
    float t = seconds;
    if (clip->duration > 0) {
        // For a 2 second clip at 5 seconds, a looping state samples at 1 and a non-looping one
        // holds its end at 2. A zero length clip skips this, as fmod by 0 gives NaN.
        t = states[static_cast<std::size_t>(state)].loop ? std::fmod(seconds, clip->duration)
                                                         : std::min(seconds, clip->duration);
    }
    const auto& bindings = bindings_[static_cast<std::size_t>(state)];
    for (std::size_t i = 0; i < clip->channels.size(); ++i) {
        if (bindings[i] < 0) {
            continue;
        }
        const ClipChannel& channel = clip->channels[i];
        Pose& p = pose[static_cast<std::size_t>(bindings[i])];
        switch (channel.property) {
            case ClipProperty::Translation:
                p.position = channel.SampleVec3(t);
                break;
            case ClipProperty::Rotation:
                p.rotation = channel.SampleQuat(t);
                break;
            case ClipProperty::Scale:
                p.scale = channel.SampleVec3(t);
                break;
        }
    }
}

// Writes position, rotation and scale of every bound part, so changes other code makes to those
// local values are overwritten at the next call.
void Animator::ApplyPose() {
    if (current_ < 0 || targets_.empty()) {
        return;
    }
    Sample(current_, time_, poseA_);
    if (next_ >= 0) {
        Sample(next_, nextTime_, poseB_);
        // The share of the new state: 0.1 seconds into a 0.25 second fade gives 0.4. The blend is
        // written into poseA_, which is sampled afresh on each call, so it does not build up.
        const float w = fadeDuration_ > 0 ? Clamp01(fade_ / fadeDuration_) : 1;
        for (std::size_t i = 0; i < poseA_.size(); ++i) {
            poseA_[i].position = Vec3::Lerp(poseA_[i].position, poseB_[i].position, w);
            poseA_[i].rotation = Quat::Slerp(poseA_[i].rotation, poseB_[i].rotation, w);
            poseA_[i].scale = Vec3::Lerp(poseA_[i].scale, poseB_[i].scale, w);
        }
    }
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        // A part may be gone since Bind; it is skipped, and its slot stays so that the other
        // indices remain right.
        if (SceneObject* part = targets_[i].Get()) {
            Transform& t = part->GetTransform();
            t.SetLocalPosition(poseA_[i].position);
            t.SetLocalRotation(poseA_[i].rotation);
            t.SetLocalScale(poseA_[i].scale);
        }
    }
}

}  // namespace engine
