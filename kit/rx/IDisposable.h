#pragma once
// Anything that holds a subscription or a group of them and can end it on request.

namespace kit::rx {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    /// Ends what this object holds; calling it again does nothing.
    virtual void Dispose() = 0;
    /// True once Dispose has run.
    virtual bool IsDisposed() const noexcept = 0;

protected:
    IDisposable() = default;
    IDisposable(const IDisposable&) = default;
    IDisposable(IDisposable&&) = default;
    IDisposable& operator=(const IDisposable&) = default;
    IDisposable& operator=(IDisposable&&) = default;
};

}  // namespace kit::rx
