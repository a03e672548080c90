#pragma once
// A view that a collection creates with values: the collection calls Parametrize with its
// creation parameters right after the copy is made, before it is shown.

namespace game {

template <typename... TParams>
class IParametrizedView {
public:
    static_assert(sizeof...(TParams) >= 1 && sizeof...(TParams) <= 7,
                  "a parametrized view takes 1 to 7 values");

    virtual ~IParametrizedView() = default;
    virtual void Parametrize(TParams... values) = 0;
};

}  // namespace game
