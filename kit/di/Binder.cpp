/*
 * Fills in the options of one registration that a scope already holds. Each call writes through
 * the stored pointer and returns a copy of the binder that points at the same registration, so a
 * chain of calls builds up one record. No object is constructed here; the container reads the
 * options later.
 */
#include "kit/di/Binder.h"

#include "kit/di/Container.h"

namespace kit::di {

namespace {

const char* LifetimeName(detail::ELifetime lifetime) {
    return lifetime == detail::ELifetime::Single ? "AsSingle()" : "AsTransient()";
}

}  // namespace

Binder::Binder(Container& scope, detail::Registration& registration)
    : _scope(&scope), _registration(&registration) {}

Binder Binder::AsSingle() {
    SetLifetime(detail::ELifetime::Single);
    return *this;
}

Binder Binder::AsTransient() {
    SetLifetime(detail::ELifetime::Transient);
    return *this;
}

Binder Binder::Eager() {
    // Start walks the registrations once to build the eager ones, so the flag is accepted only
    // before that begins.
    if (_scope->_state != Container::EState::Installing) {
        throw ContainerError("Eager() on " + detail::Describe(*_registration) +
                             " comes after scope '" + _scope->Name() +
                             "' was built; register eager objects from an installer");
    }
    _registration->Eager = true;
    return *this;
}

Binder Binder::WithStartupOrder(int order) {
    _registration->StartupOrder = order;
    return *this;
}

Binder Binder::WithId(Identifier id) {
    _registration->Id = std::move(id);
    return *this;
}

void Binder::SetLifetime(detail::ELifetime lifetime) {
    if (_registration->Source == detail::ESource::Instance) {
        return;  // an instance is handed out as it is, whatever the installer asks for
    }
    // Repeating the same lifetime is accepted; only a change from one to the other is refused.
    if (_registration->Lifetime != detail::ELifetime::Unset &&
        _registration->Lifetime != lifetime) {
        throw ContainerError(detail::Describe(*_registration) + " is already " +
                             LifetimeName(_registration->Lifetime) + "; it cannot also be " +
                             LifetimeName(lifetime) + ". Give it one lifetime");
    }
    _registration->Lifetime = lifetime;
}

void Binder::AddArgument(std::any argument) {
    // The source is checked at the time of this call, so it has to be chosen before the arguments
    // are given.
    if (_registration->Source != detail::ESource::Type) {
        throw ContainerError("WithArguments on " + detail::Describe(*_registration) +
                             ": arguments go to a constructor the container calls, so they need "
                             "To<T>(); give a factory or an instance its values directly");
    }
    _registration->Arguments.push_back(std::move(argument));
}

void Binder::AddConsumer(std::type_index consumer) {
    // Consumers add up over several calls: a match with one of them is enough, and an empty list
    // admits everybody.
    _registration->Consumers.push_back(consumer);
}

void Binder::ThrowIfSourceSet(const char* what) const {
    // A default source may still be replaced by an explicit one; an explicit one is final.
    if (_registration->Source != detail::ESource::None && !_registration->SourceIsDefault) {
        throw ContainerError(std::string(what) + " on " + detail::Describe(*_registration) +
                             ", which already has a source; choose one of To, FromInstance and "
                             "FromFactory");
    }
}

}  // namespace kit::di
