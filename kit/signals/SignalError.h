#pragma once
// Thrown for a misuse of the signal bus: an undeclared signal, a declaration made twice, or a
// signal that requires a subscriber fired with none.

#include <stdexcept>

namespace kit::signals {

class SignalError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace kit::signals
