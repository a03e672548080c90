#pragma once
// The social-network client. The game only starts it.

namespace game {

class ISocialClient {
public:
    virtual ~ISocialClient() = default;
    /// Starts the client; a second call does nothing.
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace game
