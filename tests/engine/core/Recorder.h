#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine::testing {

/// A journal of lifecycle calls, shared by the recording components of one test.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Writes "<label>.<Callback>" to the journal for every lifecycle callback, and runs optional
/// hooks so a test can act from inside a callback.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}

    std::function<void(Recorder&)> onAwake, onStart, onUpdate;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) {
            onStart(*this);
        }
    }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Journal().push_back(label_ + "." + what); }
    std::string label_;
};

}  // namespace engine::testing
