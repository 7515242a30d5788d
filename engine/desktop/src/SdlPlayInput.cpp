// A play script's input as SDL events on the window's queue.
#include "engine/desktop/SdlPlayInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/desktop/SdlInput.h"

namespace engine {

namespace {

// The touch device of play scripts; real devices count up from 0, the mouse's is -1.
constexpr SDL_TouchID kScriptTouchDevice = 0x504c4159;

/// The length of the longest start of `text` that fits `room` bytes without splitting a
/// UTF-8 sequence.
std::size_t Utf8Prefix(std::string_view text, std::size_t room) {
    if (text.size() <= room) {
        return text.size();
    }
    std::size_t n = room;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        --n;
    }
    return n > 0 ? n : room;  // not UTF-8: cut where it fits
}

}  // namespace

unsigned SdlPlayInput::WindowId() const {
    Window* window = backend_.GetWindow();
    return window ? SDL_GetWindowID(window->Handle()) : 0;
}

void SdlPlayInput::PushFinger(unsigned type, Vec2 point) {
    Window* window = backend_.GetWindow();
    if (!window) {
        return;
    }
    // SDL gives fingers in parts of the window, from the top-left corner.
    auto w = static_cast<float>(std::max(window->DrawableWidth(), 1));
    auto h = static_cast<float>(std::max(window->DrawableHeight(), 1));
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = kScriptTouchDevice;
    e.tfinger.fingerId = 0;
    e.tfinger.x = point.x / w;
    e.tfinger.y = 1 - point.y / h;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0 : 1;
    e.tfinger.windowID = WindowId();
    SDL_PushEvent(&e);
}

void SdlPlayInput::TouchDown(Vec2 point) {
    PushFinger(SDL_FINGERDOWN, point);
}
void SdlPlayInput::TouchMove(Vec2 point) {
    PushFinger(SDL_FINGERMOTION, point);
}
void SdlPlayInput::TouchUp(Vec2 point) {
    PushFinger(SDL_FINGERUP, point);
}

void SdlPlayInput::PushKey(unsigned type, Key key) {
    SDL_Event e{};
    e.type = type;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = WindowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SdlKeycodeOf(key);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void SdlPlayInput::KeyDown(Key key) {
    PushKey(SDL_KEYDOWN, key);
}
void SdlPlayInput::KeyUp(Key key) {
    PushKey(SDL_KEYUP, key);
}

void SdlPlayInput::Type(const std::string& utf8) {
    // SDL carries text in pieces of a fixed size, as a keyboard's input method sends it.
    constexpr std::size_t kRoom = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    std::string_view rest = utf8;
    while (!rest.empty()) {
        std::size_t n = Utf8Prefix(rest, kRoom);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.timestamp = SDL_GetTicks();
        e.text.windowID = WindowId();
        std::memcpy(e.text.text, rest.data(), n);
        SDL_PushEvent(&e);
        rest.remove_prefix(n);
    }
}

void SdlPlayInput::RequestScreenshot(const std::string& path) {
    backend_.RequestScreenshot(path);
}

std::optional<Status> SdlPlayInput::ScreenshotResult() const {
    if (backend_.ScreenshotPending()) {
        return std::nullopt;
    }
    return backend_.ScreenshotStatus();
}

}  // namespace engine
