#pragma once
// The outcome of a typed web request: the HTTP status, the parsed body and the error text.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

template <typename T>
struct WebResponse {
    explicit WebResponse(std::int64_t responseCode) : _responseCode(responseCode) {}

    /// The HTTP status; 0 when no response arrived.
    std::int64_t ResponseCode() const { return _responseCode; }
    /// True exactly when Error is empty or missing; the status code is not consulted.
    bool IsSuccess() const { return !Error.has_value() || Error->empty(); }

    /// The body, parsed; empty for an empty body or a failed request.
    std::optional<T> Value;
    /// Why the request failed; empty when it did not.
    std::optional<std::string> Error;

private:
    std::int64_t _responseCode = 0;
};

}  // namespace game
