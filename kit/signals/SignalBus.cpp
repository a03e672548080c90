/*
 * Stores a bus's channels by signal type and optional identifier, and finds a key by walking from
 * this bus up through its parents. Insert fills the map; the header's templates reach channels
 * through FindKey, so a child bus subscribes and fires on its ancestor's channel. Misuse ends in a
 * SignalError whose text is built here, while a fire without subscribers follows the response
 * stored in the channel.
 */
#include "kit/signals/SignalBus.h"

#include "kit/signals/AnySignal.h"

#include <iostream>
#include <vector>

namespace kit::signals {

SignalBus::SignalBus() = default;

SignalBus::SignalBus(SignalBus& parent) : _parent(&parent) {}

SignalBus::~SignalBus() = default;

void SignalBus::FireAny(const AnySignal& signal) {
    // The held function pointer was chosen for the signal's type when the AnySignal was made; it
    // calls FireWith on this bus, so lookup and errors match a typed Fire.
    signal._fire(*this, signal);
}

std::size_t SignalBus::SignalKeyHash::operator()(const SignalKey& key) const noexcept {
    const std::size_t type = std::hash<std::type_index>{}(key.type);
    // A key without identifier adds 0 here. An identifier hashing to 0 would merely collide, since
    // key equality still tells the two apart.
    const std::size_t id = key.id ? key.id->Hash() : 0;
    return type ^ (id + 0x9e3779b97f4a7c15ULL + (type << 6) + (type >> 2));
}

SignalDeclaration SignalBus::Insert(SignalKey key, std::unique_ptr<IChannel> channel) {
    if (_channels.contains(key)) {
        throw SignalError("[SignalBus] " + Describe(key) +
                          " is declared twice on the same bus; declare each signal once, in the "
                          "installer of the scope that owns it");
    }
    // The whole parent chain is searched, so a grandparent's declaration is refused too.
    if (_parent != nullptr && _parent->FindKey(key) != nullptr) {
        throw SignalError("[SignalBus] " + Describe(key) +
                          " is already declared on a parent bus; declaring it again here would "
                          "hide the parent's subscribers, so use the parent's declaration");
    }
    // The name is built before the key is moved into the map.
    channel->name = Describe(key);
    // The channel lives on the heap, so the declaration's reference to its response survives later
    // rehashing of the map.
    IChannel& stored = *_channels.emplace(std::move(key), std::move(channel)).first->second;
    return SignalDeclaration(stored.response);
}

SignalBus::IChannel* SignalBus::FindKey(const SignalKey& key) const {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->_parent) {
        auto it = bus->_channels.find(key);
        if (it != bus->_channels.end()) {
            return it->second.get();
        }
    }
    return nullptr;
}

std::size_t SignalBus::SubscriptionCount() const {
    std::size_t count = 0;
    // Only this bus's own map is counted, so subscriptions made through it to a parent's channel
    // count on the parent.
    for (const auto& entry : _channels) {
        count += entry.second->ObserverCount();
    }
    return count;
}

void SignalBus::ThrowUndeclared(const SignalKey& key, const char* action) const {
    const std::string type = Demangle(key.type.name());
    std::string message =
        "[SignalBus] " + Describe(key) + " was " + action +
        " but is not declared on this bus or its parents; declare it first with " +
        "DeclareSignal<" + type + ">(" + (key.id ? "id" : "") +
        ") in the installer of the scope that owns it.";
    // The usual slip is an identifier mismatch: say which forms of the type do exist.
    std::vector<std::string> declared;
    // If T is declared only with identifier 7 and fired without one, this search finds that
    // channel and the message lists it.
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->_parent) {
        for (const auto& [other, channel] : bus->_channels) {
            if (other.type == key.type) {
                declared.push_back(channel->name);
            }
        }
    }
    if (!declared.empty()) {
        message += " Declared forms of this type:";
        for (std::size_t i = 0; i < declared.size(); ++i) {
            message += (i == 0 ? " " : ", ") + declared[i];
        }
        message += "; a signal without identifier and one with an identifier are separate.";
    }
    throw SignalError(message);
}

void SignalBus::ReportMissingSubscriber(const IChannel& channel) const {
    // Ignore and Throw leave the function here; only Warn goes on to the sink.
    switch (channel.response) {
        case EMissingSubscriber::Ignore:
            return;
        case EMissingSubscriber::Throw:
            throw SignalError("[SignalBus] " + channel.name +
                              " was fired but nobody is subscribed, and it is declared with "
                              "RequireSubscriber(); subscribe to it before firing it");
        case EMissingSubscriber::Warn:
            break;
    }
    const std::string message = "[SignalBus] " + channel.name +
                                " was fired but nobody is subscribed; subscribe to it, or declare "
                                "it with OptionalSubscriber() if that is normal";
    if (const WarningSink* sink = EffectiveWarningSink()) {
        (*sink)(message);
    } else {
        std::cerr << message << '\n';
    }
}

const SignalBus::WarningSink* SignalBus::EffectiveWarningSink() const {
    // The nearest non-empty sink wins, starting with this bus; null makes the caller write to
    // standard error.
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->_parent) {
        if (bus->_warningSink) {
            return &bus->_warningSink;
        }
    }
    return nullptr;
}

std::string SignalBus::Describe(const SignalKey& key) {
    std::string text = "Signal " + Demangle(key.type.name());
    if (key.id) {
        text += " with identifier " + key.id->ToString();
    }
    return text;
}

}  // namespace kit::signals
