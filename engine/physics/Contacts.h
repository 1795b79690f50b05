#pragma once
// Contact-begin tracking: after each fixed step, pairs of live colliders that
// overlap now and did not at the previous step are told to every behaviour of
// both objects. Internal to physics/.
namespace engine {
class World;
namespace contacts {

// Installs the tracker in the current engine once (again for a new engine).
void EnsureHooked();

}  // namespace contacts
}  // namespace engine
