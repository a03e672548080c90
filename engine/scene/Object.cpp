/*
 * Gives each object a fresh identifier and a shared token, which the destructor nulls for weak
 * handles.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int64_t> g_nextInstanceId{1};
}

Object::Object() : _instanceId(g_nextInstanceId++), _alive(std::make_shared<Object*>(this)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { *_alive = nullptr; }

}  // namespace engine
