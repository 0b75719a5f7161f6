#pragma once
#include <glm/glm.hpp>

namespace Engine
{
    class GameObject;
}

// One aimed enemy bullet, as the shooting enemies fire it: an object "normal_bullet"
// followed by the shooter's running counter (which goes up by one), tagged
// "normal_bullet", with a dynamic body, a ghost circle without bounce, the bullet logic
// flying from `origin` at the hero, texture "balas antiplim.png" and a wide scale.
// With `layerFrom` the bullet's sprite joins the render layer of that object's first
// sprite-like component; without it the sprite keeps its layer. Enemy bullets share the
// hero's tag, so they hurt every enemy that reacts to it.
// None (and nothing made) when the bullet logic is not registered.
Engine::GameObject* FireEnemyBullet(int& counter, glm::vec3 origin, const Engine::GameObject* layerFrom);
