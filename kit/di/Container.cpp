/*
 * Runs a tree of dependency scopes, from registration through object building and per-frame ticks
 * to teardown. A request looks for a match in its own scope and then in the parents, and the scope
 * that holds the match builds the object and records it. Start checks the registrations, builds
 * the eager objects, runs the start-up hooks and collects the tickables; Tick on the root then
 * walks the whole tree. Teardown ends the children first, then disposes and deletes the recorded
 * objects in reverse order of creation. All scopes of a tree share the build stack and frame clock
 * of the root.
 */
#include "kit/di/Container.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace kit::di {

namespace detail {

// Names a registration in error texts: concrete type A bound to IA and IB gives "'A' as 'IA',
// 'IB'", and a missing concrete name shows as '?'.
std::string Describe(const Registration& registration) {
    std::string text = "'" + (registration.ConcreteName ? *registration.ConcreteName : "?") + "'";
    if (!registration.Contracts.empty()) {
        text += " as ";
        for (std::size_t i = 0; i < registration.Contracts.size(); ++i) {
            text += (i == 0 ? "'" : ", '") + *registration.Contracts[i].Name + "'";
        }
    }
    if (registration.Id.IsSet()) {
        text += " (identifier " + registration.Id.ToString() + ")";
    }
    return text;
}

// Reports the first argument that no parameter took, so that a value of the wrong type is not
// silently ignored. _used runs parallel to _values; a null _values means no arguments were given.
void ArgumentPool::ThrowIfUnused(const std::string& consumer) const {
    if (_values == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < _values->size(); ++i) {
        if (!_used[i]) {
            throw ContainerError("An argument of type '" + Demangle((*_values)[i].type().name()) +
                                 "' given for '" + consumer +
                                 "' matches no parameter of its dependency list; check the "
                                 "argument's type against the Deps<...> of the class");
        }
    }
}

}  // namespace detail

namespace {

// Null when the registration does not carry the type. Callers that use the result unchecked took
// the registration from _index under that same type, and UnbindErased keeps the index and the
// contract lists in step.
const detail::Contract* FindContract(const detail::Registration& registration,
                                     std::type_index type) {
    for (const detail::Contract& contract : registration.Contracts) {
        if (contract.Type == type) {
            return &contract;
        }
    }
    return nullptr;
}

// A null consumer means a request made while nothing is being built; it matches only registrations
// open to everybody.
bool AcceptsConsumer(const detail::Registration& registration, const std::type_info* consumer) {
    if (registration.Consumers.empty()) {
        return true;
    }
    return consumer != nullptr &&
           std::find(registration.Consumers.begin(), registration.Consumers.end(),
                     std::type_index(*consumer)) != registration.Consumers.end();
}

}  // namespace

// --- Scopes ----------------------------------------------------------------------------------

Container::Container(std::string name) : _name(std::move(name)) {}

// Takes over the parent's root, so every scope of a tree reaches the same build stack; parent must
// not be null.
Container::Container(std::string name, Container* parent)
    : _name(std::move(name)), _parent(parent), _root(parent->_root) {}

Container::~Container() {
    // Dispose, or the end of the parent, has already released everything.
    if (_state == EState::Ended) {
        return;
    }
    if (_tickDepth > 0) {
        // Destroying a scope from inside its own per-frame hooks would delete the running hook.
        std::fprintf(stderr,
                     "kit::di: scope '%s' destroyed while it is ticking; end it after the "
                     "tick pass (e.g. at the end of the frame)\n",
                     _name.c_str());
        std::abort();
    }
    // An exception leaving a destructor would terminate the program, so the error is printed
    // instead; Dispose is the way to receive it.
    try {
        TearDown();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kit::di: error while ending scope '%s': %s\n", _name.c_str(),
                     error.what());
    }
}

// The caller owns the child, while this scope keeps a plain pointer to it for ticking and
// teardown. The child takes itself off the list when it ends first.
std::unique_ptr<Container> Container::CreateChild(std::string name) {
    ThrowIfEnded();
    std::unique_ptr<Container> child(new Container(std::move(name), this));
    _children.push_back(child.get());
    return child;
}

// --- Registration ----------------------------------------------------------------------------

detail::Registration& Container::AddRegistration(std::vector<detail::Contract> contracts) {
    ThrowIfEnded();
    // Each registration has its own allocation, because the index, the binders and the instance
    // records keep pointers to it while _registrations grows.
    auto registration = std::make_unique<detail::Registration>();
    registration->Order = _registrations.size();
    registration->Contracts = std::move(contracts);
    for (const detail::Contract& contract : registration->Contracts) {
        _index[contract.Type].push_back(registration.get());
    }
    _registrations.push_back(std::move(registration));
    return *_registrations.back();
}

// Puts an object that was not made by ObjectOf on the same list, so teardown treats it in its turn
// like the others.
void Container::Adopt(detail::Registration& registration, detail::Made made) {
    _instances.push_back(Record{&registration, made});
}

// Removes the contract in this scope only, from registrations with an equal identifier; the
// parents are not touched. Something bound as IA and IB still answers IB after IA is unbound.
bool Container::UnbindErased(std::type_index type, const Identifier& id) {
    ThrowIfEnded();
    auto found = _index.find(type);
    if (found == _index.end()) {
        return false;
    }
    bool removed = false;
    std::erase_if(found->second, [&](detail::Registration* registration) {
        if (!(registration->Id == id)) {
            return false;
        }
        // The registration object itself stays in _registrations, since instance records may point
        // to it. Only the contract goes, so FindContract no longer finds it either.
        std::erase_if(registration->Contracts,
                      [&](const detail::Contract& contract) { return contract.Type == type; });
        removed = true;
        return true;
    });
    return removed;
}

void Container::Install(IInstaller& installer) {
    ThrowIfEnded();
    installer.InstallBindings(*this);
}

// --- Resolution ------------------------------------------------------------------------------

std::vector<Container::Match> Container::Matches(std::type_index type, const Identifier& id,
                                                 const std::type_info* consumer) const {
    std::vector<Match> matches;
    auto found = _index.find(type);
    if (found == _index.end()) {
        return matches;
    }
    for (detail::Registration* registration : found->second) {
        // The identifier must be equal, so a request without one does not match a registration
        // that has one.
        if (registration->Id == id && AcceptsConsumer(*registration, consumer)) {
            matches.push_back(Match{registration, FindContract(*registration, type)->Cast});
        }
    }
    return matches;
}

// The nearest scope with a match wins: with one match in the child and one in the parent, the
// child's is used. Two matches in the same scope are an error even for an optional request, and
// the parents are not asked to settle it.
void* Container::ResolveErased(std::type_index type, const std::string& name, const Identifier& id,
                               bool required) {
    ThrowIfEnded();
    // The object on top of the build stack is the one asking; this is read before ObjectOf pushes
    // a frame for the dependency.
    const std::type_info* consumer = CurrentConsumer();
    for (Container* scope = this; scope != nullptr; scope = scope->_parent) {
        std::vector<Match> matches = scope->Matches(type, id, consumer);
        if (matches.size() == 1) {
            // Built by the scope that holds the registration, not the one that was asked. A
            // parent's shared object is therefore owned by the parent and cannot pick up
            // dependencies from a child that may end sooner.
            void* object = scope->ObjectOf(*matches.front().Registration);
            // The cast turns the object's address into that of the requested contract; with
            // several base classes the two can differ.
            return matches.front().Cast(object);
        }
        if (matches.size() > 1) {
            throw ContainerError("Found " + std::to_string(matches.size()) + " registrations of '" +
                                 name + "'" +
                                 (id.IsSet() ? " with identifier " + id.ToString() : "") +
                                 " in scope '" + scope->_name + "', asked for by " + Asker() +
                                 "; a single dependency needs exactly one. Give them "
                                 "identifiers, or ask for std::vector<" +
                                 name + "*> to receive all of them");
        }
    }
    if (!required) {
        return nullptr;
    }
    throw ContainerError("No registration of '" + name + "'" +
                         (id.IsSet() ? " with identifier " + id.ToString() : "") + " in scope '" +
                         _name + "' or its parents, asked for by " + Asker() + BuildPath() +
                         ". Bind '" + name +
                         "' in an installer of that scope or of a parent scope");
}

// Collects from this scope alone, without the parents, and gives an empty list when nothing
// matches. Matches returns its own list, so registrations added while the objects are built do not
// disturb the loop.
std::vector<void*> Container::ResolveAllErased(std::type_index type, const Identifier& id) {
    ThrowIfEnded();
    std::vector<void*> objects;
    for (const Match& match : Matches(type, id, CurrentConsumer())) {
        objects.push_back(match.Cast(ObjectOf(*match.Registration)));
    }
    return objects;
}

// Searches the parents as well and builds nothing. Consumer restrictions are not considered, so
// true does not promise that a given consumer can resolve the type.
bool Container::HasBindingErased(std::type_index type, const Identifier& id) const {
    for (const Container* scope = this; scope != nullptr; scope = scope->_parent) {
        auto found = scope->_index.find(type);
        if (found != scope->_index.end() &&
            std::any_of(found->second.begin(), found->second.end(),
                        [&](const detail::Registration* r) { return r->Id == id; })) {
            return true;
        }
    }
    return false;
}

// Returns the cached object if there is one, otherwise creates, records and injects a new one. A
// transient is never cached here, so each call makes another object.
void* Container::ObjectOf(detail::Registration& registration) {
    if (registration.Instance != nullptr) {
        return registration.Instance;
    }
    ThrowIfIncomplete(registration);
    // Pushed before Create so that requests from the constructor see this object as their consumer
    // and a loop back to it is detected.
    FrameGuard frame(*this, &registration, *registration.ConcreteType, *registration.ConcreteName);
    detail::Made made = registration.Create(*this, registration);
    // Recorded once Create returns, so constructor dependencies come earlier in the list. If A
    // takes B in its constructor, the order is B, A, and teardown handles A while B still exists.
    _instances.push_back(Record{&registration, made});
    if (registration.Lifetime == detail::ELifetime::Single) {
        // Cached before method injection so that Construct methods may refer to each other.
        registration.Instance = made.Object;
    }
    if (registration.Inject != nullptr) {
        try {
            registration.Inject(*this, made.Object);
        } catch (...) {
            // Not handed out half-injected: the next request builds a new one. The failed object
            // stays owned by the scope, since objects made during its Construct may refer to it.
            if (registration.Lifetime == detail::ELifetime::Single) {
                registration.Instance = nullptr;
            }
            throw;
        }
    }
    return made.Object;
}

// Start runs this check up front; ObjectOf repeats it for registrations that were added or changed
// later. An instance needs no lifetime.
void Container::ThrowIfIncomplete(const detail::Registration& registration) const {
    if (registration.Source == detail::ESource::None) {
        throw ContainerError("The registration of " + detail::Describe(registration) +
                             " in scope '" + _name +
                             "' has nothing to build: follow Bind<...>() with To<T>(), "
                             "FromInstance(...) or FromFactory(...)");
    }
    if (registration.Source != detail::ESource::Instance &&
        registration.Lifetime == detail::ELifetime::Unset) {
        throw ContainerError("The registration of " + detail::Describe(registration) +
                             " in scope '" + _name +
                             "' has no lifetime: add AsSingle() or AsTransient()");
    }
}

// --- Build stack -----------------------------------------------------------------------------

Container::FrameGuard::FrameGuard(Container& scope, const detail::Registration* registration,
                                  const std::type_info& type, const std::string& name)
    : _root(scope._root) {
    // If this throws because of a loop, nothing was pushed and the guard's destructor does not
    // run, so the stack stays balanced.
    scope.PushFrame(registration, type, name);
}

Container::FrameGuard::~FrameGuard() {
    _root->PopFrame();
}

void Container::PushFrame(const detail::Registration* registration, const std::type_info& type,
                          const std::string& name) {
    // Using the root's stack finds loops that run through several scopes.
    std::vector<Frame>& stack = _root->_buildStack;
    // A registration may appear once on the stack; objects made by Instantiate, which have no
    // registration, are told apart by their type.
    auto same = [&](const Frame& frame) {
        return registration != nullptr ? frame.Registration == registration
                                       : frame.Registration == nullptr && *frame.Type == type;
    };
    // Frames below the first match led to the loop but are not part of it. With X, A, B on the
    // stack and A requested again, the message reads "A -> B -> A".
    auto first = std::find_if(stack.begin(), stack.end(), same);
    if (first != stack.end()) {
        std::string chain;
        for (auto it = first; it != stack.end(); ++it) {
            chain += *it->Name + " -> ";
        }
        throw ContainerError("Found a loop in the dependencies: " + chain + name + " (scope '" +
                             _name +
                             "'). One of them must stop asking for the other, or take "
                             "it through its InjectMethod instead of its constructor");
    }
    // Only the addresses of the type and the name are kept, so both must outlive the frame.
    stack.push_back(Frame{registration, &type, &name});
}

void Container::PopFrame() {
    _buildStack.pop_back();
}

const std::type_info* Container::CurrentConsumer() const {
    const std::vector<Frame>& stack = _root->_buildStack;
    return stack.empty() ? nullptr : stack.back().Type;
}

std::string Container::Asker() const {
    const std::vector<Frame>& stack = _root->_buildStack;
    return stack.empty() ? std::string("a direct Resolve call") : "'" + *stack.back().Name + "'";
}

std::string Container::BuildPath() const {
    const std::vector<Frame>& stack = _root->_buildStack;
    // With fewer than two frames the asker's name already tells everything; with A and B on the
    // stack the result is " (building A -> B)".
    if (stack.size() < 2) {
        return {};
    }
    std::string path = " (building ";
    for (std::size_t i = 0; i < stack.size(); ++i) {
        path += (i == 0 ? "" : " -> ") + *stack[i].Name;
    }
    return path + ")";
}

// --- Life ------------------------------------------------------------------------------------

void Container::Start() {
    ThrowIfEnded();
    if (_state != EState::Installing) {
        throw ContainerError("Scope '" + _name + "' is already started; Start() runs once");
    }
    // Checks every registration that still has a contract before anything is built, so an
    // incomplete binding is reported before any eager constructor runs.
    for (const auto& registration : _registrations) {
        if (!registration->Contracts.empty()) {
            ThrowIfIncomplete(*registration);
        }
    }
    // From here Eager() is refused. If a later step throws, the state stays Starting: Start cannot
    // run again and this scope's own hooks do not tick.
    _state = EState::Starting;
    // By index: an eager object's constructor may register more.
    for (std::size_t i = 0; i < _registrations.size(); ++i) {
        if (_registrations[i]->Eager) {
            ObjectOf(*_registrations[i]);
        }
    }
    RunStartupHooks();
    CollectTickables();
    // Taken after the start-up hooks, as the frame that TickTree compares against.
    _startedAtFrame = CurrentFrame();
    _state = EState::Started;
}

// Builds, where needed, the objects that carry the hook, even those not marked eager, and returns
// them in registration order.
std::vector<void*> Container::HookTargets(std::type_index hook) {
    std::vector<void*> targets;
    auto found = _index.find(hook);
    if (found == _index.end()) {
        return targets;
    }
    // A copy, because building an object may register more and change the index; hooks added that
    // way are not part of this walk.
    const std::vector<detail::Registration*> registrations = found->second;
    for (detail::Registration* registration : registrations) {
        void* target = FindContract(*registration, hook)->Cast(ObjectOf(*registration));
        // An object reachable through several registrations is listed once, so its hook runs once
        // per pass.
        if (std::find(targets.begin(), targets.end(), target) == targets.end()) {
            targets.push_back(target);
        }
    }
    return targets;
}

void Container::RunStartupHooks() {
    struct Hook {
        IInitializable* Target = nullptr;
        int Order = 0;
    };
    std::vector<Hook> hooks;
    auto found = _index.find(typeid(IInitializable));
    if (found == _index.end()) {
        return;
    }
    const std::vector<detail::Registration*> registrations = found->second;
    for (detail::Registration* registration : registrations) {
        auto* target = static_cast<IInitializable*>(
            FindContract(*registration, typeid(IInitializable))->Cast(ObjectOf(*registration)));
        // For an object found through several registrations, the start-up order of the first one
        // counts.
        if (std::none_of(hooks.begin(), hooks.end(),
                         [&](const Hook& hook) { return hook.Target == target; })) {
            hooks.push_back(Hook{target, registration->StartupOrder});
        }
    }
    // A stable sort keeps registration order among equals: orders 0, -1000, 0 run as second,
    // first, third. All targets have been built by now, so no Initialize runs ahead of another
    // target's construction.
    std::stable_sort(hooks.begin(), hooks.end(),
                     [](const Hook& a, const Hook& b) { return a.Order < b.Order; });
    for (const Hook& hook : hooks) {
        hook.Target->Initialize();
    }
}

void Container::CollectTickables() {
    // Runs once, during Start; a tickable registered after that is not picked up.
    for (void* target : HookTargets(typeid(ITickable))) {
        _tickables.push_back(static_cast<ITickable*>(target));
    }
}

void Container::SetFrameClock(std::function<std::int64_t()> clock) {
    if (_parent != nullptr) {
        throw ContainerError("SetFrameClock on child scope '" + _name +
                             "': the frame clock belongs to the project scope");
    }
    _frameClock = std::move(clock);
}

std::int64_t Container::CurrentFrame() const {
    // Without a clock, the number of the root's tick passes serves as the frame number.
    return _root->_frameClock ? _root->_frameClock() : _root->_tickPasses;
}

void Container::Tick() {
    ThrowIfEnded();
    if (_parent != nullptr) {
        throw ContainerError("Tick() on child scope '" + _name +
                             "': call Tick() once per frame on the project scope; it ticks its "
                             "child scopes");
    }
    if (_tickDepth > 0) {
        throw ContainerError("Tick() on scope '" + _name +
                             "' from inside its own tick pass; a frame has one pass");
    }
    // Raised before CurrentFrame is read, so that without a clock each pass has a new number.
    ++_tickPasses;
    TickTree(CurrentFrame());
}

void Container::TickTree(std::int64_t frame) {
    struct DepthGuard {
        Container& Scope;
        explicit DepthGuard(Container& scope) : Scope(scope) { ++Scope._tickDepth; }
        ~DepthGuard() {
            // Runs when a hook throws as well. Compacting waits until the outermost pass over this
            // scope is done, because removing entries earlier would shift the indices the loop
            // below relies on.
            if (--Scope._tickDepth == 0 && Scope._childrenDirty) {
                Scope.CompactChildren();
            }
        }
    } guard(*this);
    // A scope started during a pass waits for a later frame: started in frame 5, it first ticks in
    // frame 6.
    if (_state == EState::Started && frame > _startedAtFrame) {
        for (std::size_t i = 0; i < _tickables.size(); ++i) {
            _tickables[i]->Tick();
        }
    }
    // By index and with null checks: a hook may start or end a child scope during the pass.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Container* child = _children[i];
        if (child != nullptr && child->_state != EState::Ended) {
            child->TickTree(frame);
        }
    }
}

void Container::Dispose() {
    if (_state == EState::Ended) {
        return;
    }
    // The depth stays raised while the children tick, so a child's hook cannot end its parent
    // either.
    if (_tickDepth > 0) {
        throw ContainerError("Scope '" + _name +
                             "' cannot end while it is ticking (the request came from one of "
                             "its own per-frame hooks or a child's); end it after the tick pass");
    }
    TearDown();
}

// Releases everything even when some steps throw: the first error is kept and rethrown at the end,
// later ones are dropped.
void Container::TearDown() {
    _state = EState::Ended;
    std::exception_ptr firstError;
    // Children go first, newest to oldest, since their objects may refer to objects of this scope.
    for (std::size_t i = _children.size(); i-- > 0;) {
        if (Container* child = _children[i]) {
            child->_parent = nullptr;  // it must not unregister from the list being walked
            try {
                child->TearDown();
            } catch (...) {
                if (!firstError) {
                    firstError = std::current_exception();
                }
            }
        }
    }
    _children.clear();

    // Disposing is a pass of its own before any deletion, so a Dispose hook can still reach other
    // objects of the scope. An object recorded more than once is disposed once.
    std::vector<IDisposable*> disposed;
    for (auto it = _instances.rbegin(); it != _instances.rend(); ++it) {
        const detail::Contract* contract = FindContract(*it->Registration, typeid(IDisposable));
        if (contract == nullptr) {
            continue;
        }
        auto* target = static_cast<IDisposable*>(contract->Cast(it->Made.Object));
        if (std::find(disposed.begin(), disposed.end(), target) != disposed.end()) {
            continue;
        }
        disposed.push_back(target);
        try {
            target->Dispose();
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    for (auto it = _instances.rbegin(); it != _instances.rend(); ++it) {
        // An object without a deleter is not deleted here; it belongs to someone else.
        if (it->Made.Deleter != nullptr) {
            it->Made.Deleter(it->Made.Object);
        }
    }
    // The records and the index point into _registrations, so they are emptied before it.
    _instances.clear();
    _tickables.clear();
    _index.clear();
    _registrations.clear();
    // Still set only when this scope ends on its own; a parent that is ending has already cleared
    // it.
    if (_parent != nullptr) {
        _parent->Unregister(this);
        _parent = nullptr;
    }
    // The ended object may outlive its former root, so it must not keep pointing there.
    _root = this;
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

void Container::Unregister(Container* child) {
    // The entry is nulled rather than erased, because a tick pass may be walking the list; outside
    // a pass it is removed at once.
    std::replace(_children.begin(), _children.end(), child, static_cast<Container*>(nullptr));
    _childrenDirty = true;
    if (_tickDepth == 0) {
        CompactChildren();
    }
}

void Container::CompactChildren() {
    std::erase(_children, nullptr);
    _childrenDirty = false;
}

// TearDown marks the scope as ended before its first step, so a Dispose hook that tries to resolve
// or register also gets this error.
void Container::ThrowIfEnded() const {
    if (_state == EState::Ended) {
        throw ContainerError("Scope '" + _name +
                             "' has ended; nothing can be registered in it "
                             "or resolved from it any more");
    }
}

}  // namespace kit::di
