/*
 * Gives each object the next id, counting from 1, and its life token.
 */
#include "engine/Object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}
Object::Object() : m_instanceId(g_nextInstanceId++), m_life(std::make_shared<bool>(true)) {}
Object::~Object() = default;
}  // namespace engine
