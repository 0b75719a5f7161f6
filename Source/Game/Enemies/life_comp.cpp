/*
 * Keeps a hit-point count that damage lowers, and on death flags it, tells the mother's counter
 * and, if asked, has the owner destroyed.
 */
#include "Game/Enemies/life_comp.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Game/Enemies/MotherOfChildren.h"

#include <imgui.h>
#include <json/json.h>

void life_comp::Initialize()
{
    life = StartLife;
}

// With 100 life, hits of 30 leave 70, 40 and 10, and the fourth ends at -20, which counts as death
// just as 0 does.
void life_comp::TakeDamage(int damage)
{
    life -= damage;
    hit = true;
    if (life > 0)
        return;
    dead = true;
    if (mother)
        if (auto* counter = dynamic_cast<MotherOfChildren*>(mother->FindComponent("enemy1_comp")))
            counter->ChildDied();
    if (destroyOnDeath)
        GameStateManager::DestroyObject(owner);
}

void life_comp::ReadJson(Engine::JsonCursor& it)
{
    int value = life;
    Engine::ReadJsonInt(it, value);
    life = value;
}

void life_comp::WriteJson(Json::Value& json)
{
    json["life_comp"]["life"] = life;
}

void life_comp::Inspect()
{
    float value = float(life);
    if (ImGui::DragFloat("life", &value, 0.5f, 0.0f, 0.0f, "%.0f"))
        life = int32_t(value);
}
