#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

/// The registered instance of a process-wide or per-scene component type T, under one of the
/// two policies the game uses. The slot reads as absent once the instance is destroyed.
template <class T>
class Singleton {
public:
    static T* Instance() { return slot().Get(); }

    /// First wins: when no live instance is registered, `self` becomes the instance and its
    /// object is kept across scene loads; otherwise the duplicate's object is destroyed.
    /// Returns whether `self` was registered.
    static bool RegisterFirstWins(T& self) {
        if (T* existing = Instance(); existing && existing != &self) {
            Destroy(&self.Owner());
            return false;
        }
        slot() = &self;
        KeepAcrossSceneLoads(self.Owner());
        return true;
    }

    /// Newer replaces older: `self` becomes the instance whatever was registered.
    static void RegisterReplacing(T& self) { slot() = &self; }

    /// Forgets `self` if it is the registered instance.
    static void Unregister(T& self) {
        if (Instance() == &self) {
            slot() = nullptr;
        }
    }

private:
    static Ref<T>& slot() {
        static Ref<T> instance;
        return instance;
    }
};

}  // namespace engine
