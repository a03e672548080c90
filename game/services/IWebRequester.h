#pragma once
// HTTP GET with the body handed back as a T parsed from JSON, or as raw text.

#include <functional>
#include <string>

#include "game/services/WebResponse.h"

namespace game {

template <typename T>
class IWebRequester {
public:
    virtual ~IWebRequester() = default;
    /// Starts a GET of url and returns at once; callback (if any) runs on the main thread with
    /// the body parsed as JSON into T.
    virtual void Get(std::string url, std::function<void(const WebResponse<T>&)> callback) = 0;
    /// As Get, with the body as raw text. A name of its own: for T = std::string the two forms
    /// would otherwise be the same function.
    virtual void GetText(std::string url,
                         std::function<void(const WebResponse<std::string>&)> callback) = 0;
};

}  // namespace game
