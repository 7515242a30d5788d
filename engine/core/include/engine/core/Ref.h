#pragma once

#include <memory>
#include <type_traits>

namespace engine {

/// Base of everything a Ref can point at: it owns a liveness token that expires when the
/// object is really destroyed (at the end of the frame in which it was destroyed).
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    const std::shared_ptr<char>& LifeToken() const { return token_; }

protected:
    /// Makes every Ref to this object read as absent from now on.
    void ExpireRefs() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

/// A reference to a scene object or component that reads as absent once its target has been
/// destroyed, so it never dangles. Default-constructed, it is absent.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit on purpose, like a pointer
    Ref(T* target)          // NOLINT: implicit on purpose, like a pointer
        : target_(target), token_(target ? target->LifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)  // NOLINT: implicit upcast
        : Ref(other.Get()) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return token_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
