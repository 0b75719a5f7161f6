// What the world camera draws in front of what in the playable levels, without a window:
// the hero is never covered by a hint hologram or a lore picture it walks past.
#include "Support/LevelFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/Sprite.h"

#include <string>
#include <vector>

namespace
{
    class DrawOrder : public LevelFixture
    {
    protected:
        // The drawn part of an object: its sprite, skeleton or other renderable.
        static Engine::Sprite* RenderableOf(const Engine::GameObject* object)
        {
            for (const auto& entry : object->GetComponents())
                if (auto* renderable = dynamic_cast<Engine::Sprite*>(entry.second))
                    return renderable;
            return nullptr;
        }

        // Layer 0 is drawn last; within a layer a larger z is drawn later.
        static bool DrawnInFront(const Engine::Sprite* front, const Engine::Sprite* back)
        {
            if (front->Layer != back->Layer)
                return front->Layer < back->Layer;
            return front->owner->transform->localPosition.z > back->owner->transform->localPosition.z;
        }
    };
}

TEST_F(DrawOrder, TheHeroIsDrawnInFrontOfEveryHintAndLorePanel)
{
    for (int state : {TutorialState, Level1_1State, Level1_2State, Level2_1State, Level2_2State})
    {
        SCOPED_TRACE("state " + std::to_string(state));
        ASSERT_NE(Enter(state), nullptr);
        Frame(3);
        const Engine::GameObject* hero = Named("player");
        ASSERT_NE(hero, nullptr);
        const Engine::Sprite* heroDrawn = RenderableOf(hero);
        ASSERT_NE(heroDrawn, nullptr);
        int panels = 0;
        for (const Engine::GameObject* object : GameStateManager::objects)
        {
            if (object->tag != "lore" && !object->FindComponent("Hologram"))
                continue;
            const Engine::Sprite* panel = RenderableOf(object);
            ASSERT_NE(panel, nullptr) << object->name;
            ++panels;
            EXPECT_TRUE(DrawnInFront(heroDrawn, panel))
                << object->name << " (layer " << panel->Layer << ", z " << object->transform->localPosition.z
                << ") covers the hero (layer " << heroDrawn->Layer << ", z " << hero->transform->localPosition.z << ")";
        }
        EXPECT_GT(panels, 0) << "every playable level shows at least one hint";
    }
}
