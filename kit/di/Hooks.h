#pragma once
// The scope hooks. A scope calls them on the objects registered under these interfaces in that
// scope: Initialize once when the scope starts, Tick once per frame from the frame after the
// start, Dispose once when the scope ends. An object that implements one but is not registered
// under it is never called.

namespace kit::di {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    /// Called once when the scope starts, after every eager object exists.
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    /// Called once per frame, from the frame after the scope started.
    virtual void Tick() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    /// Called once when the scope ends, newest object first, before any object is destroyed.
    virtual void Dispose() = 0;
};

}  // namespace kit::di
