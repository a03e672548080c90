#pragma once
// An installer adds one area's registrations to a scope while the scope is being built.

namespace kit::di {

class Container;

class IInstaller {
public:
    virtual ~IInstaller() = default;
    /// Registers this installer's bindings in the scope being built.
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace kit::di
