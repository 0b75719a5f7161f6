// The charged shot: its charge, launch, flight and the knock it gives a jelly.
#include "HeroFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/powerful_bullet_logic_comp.h"
#include "Game/Player/sticky_bullet_logic_comp.h"

#include <algorithm>
#include <cmath>

// Takes the charged shot from its charge through its launch at the hero's side to its end by time
// or contact. Place only builds the object; the launch comes from stepping the fixture's clock, so
// a test that needs a flying shot steps 701 ms before it collides anything. Contacts are handed
// over by Collide, while the removals they lead to show up only on a later Step. Aim comes from
// the pointer, or from the hero's facing when a controller's stick is centred.
class ChargedShot : public HeroFixture
{
protected:
    // As a level places it.
    Engine::GameObject* Place(glm::vec2 at = {-20.0f, -20.0f})
    {
        // The spot has no say in the flight: at launch the shot is moved to the hero.
        Engine::GameObject* shot = Thing("powerful", "powerful_bullet", at);
        shot->AddComponent("powerful_bullet_logic_comp");
        return shot;
    }
    static powerful_bullet_logic_comp* Logic(Engine::GameObject* shot)
    {
        return dynamic_cast<powerful_bullet_logic_comp*>(shot->FindComponent("powerful_bullet_logic_comp"));
    }
    // A jelly standing at a point, with the body and ring the shot makes.
    Engine::GameObject* JellyAt(glm::vec2 at)
    {
        Engine::GameObject* jelly = Thing("sticky_bullet77", "sticky_bullet", at);
        jelly->AddComponent("JellyNoRenderable");
        jelly->AddComponent("sticky_bullet_logic_comp");
        // Written last, so the jelly stands at this point whatever adding the components did to
        // its position.
        jelly->transform->localPosition = glm::vec3(at, 0.0f);
        return jelly;
    }
    static glm::vec3 VelocityOf(Engine::GameObject* jelly)
    {
        return dynamic_cast<Engine::physics::RigidBody*>(jelly->FindComponent("RigidBody"))->velocity;
    }
};

TEST_F(ChargedShot, ChargesUnseenThenFliesFromTheHeroTowardsThePointer)
{
    hero->transform->localPosition = glm::vec3(2.0f, 3.0f, 0.0f);
    // The pointer is 30 right of and 40 above a point HeroOffset.y over the hero: a 3-4-5
    // triangle, so the direction is (0.6, 0.8).
    PointAt(2.0f + 30.0f, 3.0f + HeroOffset.y + 40.0f);
    Engine::GameObject* shot = Place();
    EXPECT_EQ(shot->FindComponent("Sprite"), nullptr) << "nothing is drawn while charging";
    // The charge lasts through 700 ms inclusive; the next millisecond launches.
    Step(1, 700);
    EXPECT_FALSE(Logic(shot)->launched);
    EXPECT_EQ(shot->FindComponent("Sprite"), nullptr);

    Step(1, 1);
    powerful_bullet_logic_comp* logic = Logic(shot);
    ASSERT_TRUE(logic->launched);
    EXPECT_NE(shot->FindComponent("Sprite"), nullptr);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PowerfullShot1"), 1);
    EXPECT_NEAR(logic->direction.x, 0.6f, 1e-5f);
    EXPECT_NEAR(logic->direction.y, 0.8f, 1e-5f);
    const glm::vec3 at = shot->transform->localPosition;
    EXPECT_NEAR(at.x, 2.0f + 2.4f * 0.6f, 1e-5f);
    EXPECT_NEAR(at.y, 3.0f + HeroOffset.y * 0.5f + 0.35f + 2.4f * 0.8f + 0.2f, 1e-5f);
    EXPECT_EQ(shot->transform->localScale, glm::vec3(1.5f, 1.5f, 0.0f));

    Step();
    EXPECT_NEAR(shot->transform->localPosition.x, at.x + 0.7f * 0.6f, 1e-5f);
    // The step above already used 16 ms of flight, so this one ends at exactly 2000 ms, which the
    // shot still survives.
    Step(1, 2000 - 16);
    EXPECT_TRUE(IsLive(shot));
    Step(1, 1);
    EXPECT_FALSE(IsLive(shot));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PowerfullShot1"), 1);
}

TEST_F(ChargedShot, StopsOnTheLevelAndOnEnemies)
{
    for (const char* tag : {"wall", "ground", "enemy", "PlimClone"})
    {
        SCOPED_TRACE(tag);
        Engine::GameObject* shot = Place();
        Step(1, 701);
        Engine::GameObject* thing = Thing("target", tag);
        Collide(thing, shot);
        EXPECT_TRUE(IsLive(shot));
        Step();
        EXPECT_FALSE(IsLive(shot));
        GameStateManager::DestroyObject(thing);
    }
}

TEST_F(ChargedShot, KnocksAJellySidewaysOrUpNeverDown)
{
    // The push is 10.5 along the line from shot to jelly, with a downward part turned up. For the
    // third row the offset (3, 4) has length 5, which gives (6.3, 8.4).
    const struct
    {
        const char* name;
        glm::vec2 jelly;
        glm::vec3 velocity;
    } cases[] = {
        {"straight below: straight up", {10.0f, -6.0f}, {0.0f, 10.5f, 0.0f}},
        {"to the left: left", {6.0f, 0.0f}, {-10.5f, 0.0f, 0.0f}},
        {"right and above", {13.0f, 4.0f}, {10.5f * 0.6f, 10.5f * 0.8f, 0.0f}},
        {"on the very spot: not at all, and no NaN", {10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine::GameObject* shot = Place();
        Step(1, 701);
        // Moved after the launch, so the offsets count from (10, 0) and not from the hero.
        shot->transform->localPosition = glm::vec3(10.0f, 0.0f, 0.0f);
        Engine::GameObject* jelly = JellyAt(c.jelly);
        Collide(jelly, shot);
        // Read before the Step below, which removes the jelly.
        const glm::vec3 v = VelocityOf(jelly);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
        Step();
        EXPECT_FALSE(IsLive(shot));
        EXPECT_FALSE(IsLive(jelly)) << "a pushed jelly goes on its next update";
    }
}

TEST_F(ChargedShot, WithACentredStickFliesTheWayTheHeroFaces)
{
    PlugController();
    movement->facing = 1.0f;
    Engine::GameObject* shot = Place();
    Step(1, 701);
    EXPECT_EQ(Logic(shot)->direction, glm::vec3(1.0f, 0.0f, 0.0f));
    // Normalizing a zero stick vector would give NaN, and the launch position is built from the
    // direction.
    EXPECT_FALSE(std::isnan(shot->transform->localPosition.x));
}
