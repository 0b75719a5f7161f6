#pragma once
#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class Component;
    class Event;
    class GameObject;
}

// The shape every aimed enemy bullet takes: an object "normal_bullet" followed by the
// shooter's running counter (which goes up by one), tagged "normal_bullet", with a
// dynamic body, a ghost circle without bounce, the bullet logic `logicName`, the
// sprite texture `texture` and a wide scale. With `layerFrom` the bullet's sprite joins
// the render layer of that object's first sprite-like component; without it the sprite
// keeps its layer. Enemy bullets share the hero's tag, so they hurt every enemy that
// reacts to it. The caller writes the logic's start point.
Engine::GameObject* MakeEnemyBullet(int& counter, const char* logicName, const char* texture,
                                    const Engine::GameObject* layerFrom);

// One aimed enemy bullet, as the shooting enemies fire it: MakeEnemyBullet with the
// logic "PlimClone_shoot_comp" flying from `origin` at the hero and the texture
// "balas antiplim.png". None (and nothing made) when the bullet logic is not registered.
Engine::GameObject* FireEnemyBullet(int& counter, glm::vec3 origin, const Engine::GameObject* layerFrom);

// How an aimed bullet wavers for one value of rand(): (r mod 60 - 30) / 12, truncated
// towards zero (whole units, -2 .. 2).
int EnemyBulletJitter(int randomValue);

// The first position sits this far ahead of and above the bullet's start point.
constexpr float EnemyBulletLeadAlong = 2.0f;
constexpr float EnemyBulletLeadUp = 1.5f;

// The flight direction along `toTarget` (none when it is zero: the bullet stays put);
// the bullet, when it has a transform, is placed just ahead of and above `origin`.
glm::vec3 LaunchEnemyBullet(Engine::ATransformComp* transform, glm::vec3 origin, glm::vec3 toTarget);

// One frame of straight flight: `speed` along `direction` on x and y, at depth `z`,
// turned to face its way.
void FlyEnemyBullet(Engine::ATransformComp& transform, glm::vec3 direction, float speed, float z);

// What an aimed bullet does on a touch: ground, wall, jelly or an enemy removes it; the
// hero is told it was hit (PlimclonevsPlayer of `hitKind`) and then the bullet goes.
void EnemyBulletTouch(Engine::Component* bullet, Engine::Event* event, int hitKind);
