#pragma once

#include <string>
#include <utility>
#include <variant>

namespace dermaga {

/// The outcome of an operation that can fail at a module border: success, or an error text
/// that names what went wrong (file, object, field) for the log or a test.
class Status {
public:
    Status() = default;
    static Status Error(std::string message) { return Status(std::move(message)); }

    bool Ok() const { return error_.empty(); }
    explicit operator bool() const { return Ok(); }
    /// The error text; empty on success.
    const std::string& Message() const { return error_; }

private:
    explicit Status(std::string message) : error_(std::move(message)) {
        if (error_.empty()) {
            error_ = "unknown error";
        }
    }
    std::string error_;
};

/// A value or an error text.
template <class T>
class Result {
public:
    Result(T value) : data_(std::move(value)) {}       // NOLINT: implicit on purpose
    Result(Status error) : data_(std::move(error)) {}  // NOLINT: implicit on purpose
    static Result Error(std::string message) { return Result(Status::Error(std::move(message))); }

    bool Ok() const { return std::holds_alternative<T>(data_); }
    explicit operator bool() const { return Ok(); }
    T& Value() & { return std::get<T>(data_); }
    const T& Value() const& { return std::get<T>(data_); }
    T&& Value() && { return std::get<T>(std::move(data_)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    /// The error text; empty on success.
    const std::string& Message() const {
        static const std::string none;
        return Ok() ? none : std::get<Status>(data_).Message();
    }
    Status ToStatus() const { return Ok() ? Status() : std::get<Status>(data_); }

private:
    std::variant<T, Status> data_;
};

}  // namespace dermaga
