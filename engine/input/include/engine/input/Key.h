#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Keyboard keys the game and the UI read. Escape is also the phone's back key.
enum class Key {
    Unknown,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count  // number of keys; not a key
};

/// Number of real keys (for tables indexed by key).
constexpr int kKeyCount = static_cast<int>(Key::Count);

/// The key's name as written in the enumeration ("Escape", "A", "Alpha0", "F1"); "Unknown"
/// for keys outside it.
std::string_view KeyNameOf(Key key);
/// The key of a name KeyNameOf gives (exact, case-sensitive); none for "Unknown" and "Count".
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
