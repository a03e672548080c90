#pragma once
// The options of one declared signal, set right after DeclareSignal:
//   bus.DeclareSignal<SignalFocusWindow>(layer).OptionalSubscriber();

namespace kit::signals {

/// What Fire does when nobody is subscribed to the signal.
enum class EMissingSubscriber {
    Warn,    // the default: a warning through the bus's warning sink, then nothing
    Ignore,  // OptionalSubscriber(): firing into the void is normal for this signal
    Throw,   // RequireSubscriber(): a SignalError, for signals that must always be handled
};

class SignalDeclaration {
public:
    /// Firing with nobody subscribed is normal for this signal; nothing is reported.
    SignalDeclaration& OptionalSubscriber() noexcept {
        *_response = EMissingSubscriber::Ignore;
        return *this;
    }

    /// Firing with nobody subscribed throws SignalError.
    SignalDeclaration& RequireSubscriber() noexcept {
        *_response = EMissingSubscriber::Throw;
        return *this;
    }

private:
    friend class SignalBus;
    explicit SignalDeclaration(EMissingSubscriber& response) noexcept : _response(&response) {}

    EMissingSubscriber* _response;
};

}  // namespace kit::signals
