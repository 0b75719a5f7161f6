// The pause panel's title plate ("PAUSE", part of the panel art) against the objects
// the menu builds: with either option panel shown, nothing covers the plate and the
// two option buttons cover nothing else, at every resolution the options offer and
// at the zooms of the shipped levels.
#include "Menus/PauseMenuFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Menus/MenuScreen.h"
#include "Game/Menus/pause_menu.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{
    const char* const PanelArt = "Resources/Textures/spine_resourses/Pause/Pause.json";
    // Where the panel art draws the plate on its picture, from the picture's centre.
    constexpr float PlateHalfWidth = 120.0f;
    constexpr float PlateBottom = 225.0f;
    constexpr float PlateTop = 293.0f;
    // Two things a pixel apart or closer count as touching.
    constexpr float GapPixels = 1.0f;

    const std::vector<std::string> OptionButtons = {"resolution", "light_res", "sound_b", "light_sound"};

    struct Rect
    {
        float left, right, bottom, top;
    };

    bool Touch(const Rect& a, const Rect& b)
    {
        return a.left < b.right + GapPixels && b.left < a.right + GapPixels && a.bottom < b.top + GapPixels &&
               b.bottom < a.top + GapPixels;
    }

    struct View
    {
        float zoom;
        int resolution;  // into MenuScreen::Resolutions
    };

    void PrintTo(const View& view, std::ostream* out)
    {
        const MenuScreen::Resolution& r = MenuScreen::Resolutions[view.resolution];
        *out << r.width << " x " << r.height << " at zoom " << view.zoom;
    }
}

class PauseOptionsLayout : public LevelWithPauseMenu, public ::testing::WithParamInterface<View>
{
protected:
    void SetUp() override
    {
        LevelWithPauseMenu::SetUp();
        // As the pause panel's resolution buttons apply it; the panel is then placed
        // as a level's start places it, with the level's zoom.
        MenuScreen::ApplyResolution(MenuScreen::Resolutions[GetParam().resolution], true);
        camera->GetComponent<Engine::Camera>()->ScaleModication = GetParam().zoom;
        menu->Initialize();
        OpenMenu();
    }

    // The plate in screen pixels (y up), from the panel art's own file.
    Rect Banner() const
    {
        // The panel's art file, read once for every view.
        static const Json::Value art = [] {
            Json::Value read;
            EXPECT_TRUE(Engine::ParseJsonFile(PanelArt, read));
            return read;
        }();
        glm::vec2 bone(0.0f);
        for (const Json::Value& b : art["bones"])
            if (b["name"].asString() == "panel")
                bone = glm::vec2(b["x"].asFloat(), b["y"].asFloat());
        const Json::Value& picture = art["skins"]["default"]["panel"]["pause_panel"];
        EXPECT_TRUE(picture.isObject()) << "no panel picture in " << PanelArt;
        const glm::vec2 centre = bone + glm::vec2(picture["x"].asFloat(), picture["y"].asFloat());
        const auto* skeleton = pauseObject->GetComponent<Engine::SkeletonRenderable>();
        const glm::vec3 panel = menu->panelTransform->localPosition;
        const glm::vec2 k = glm::vec2(menu->panelTransform->localScale) * glm::vec2(skeleton->modelScale);
        const glm::vec2 low = glm::vec2(panel) + k * (centre + glm::vec2(-PlateHalfWidth, PlateBottom));
        const glm::vec2 high = glm::vec2(panel) + k * (centre + glm::vec2(PlateHalfWidth, PlateTop));
        return Pixels({low.x, high.x, low.y, high.y});
    }

    Rect Pixels(const Rect& world) const
    {
        const float perUnit = float(ScreenWidth) / GetParam().zoom;
        const float cx = CameraX, cy = CameraY;
        return {(world.left - cx) * perUnit + ScreenWidth / 2, (world.right - cx) * perUnit + ScreenWidth / 2,
                (world.bottom - cy) * perUnit + ScreenHeight / 2, (world.top - cy) * perUnit + ScreenHeight / 2};
    }

    Rect PixelsOf(const Engine::GameObject* object) const
    {
        const glm::vec3 at = object->transform->localPosition;
        const glm::vec3 half = glm::abs(object->transform->localScale) * 0.5f;
        return Pixels({at.x - half.x, at.x + half.x, at.y - half.y, at.y + half.y});
    }

    static std::vector<Engine::GameObject*> MenuObjects()
    {
        std::vector<Engine::GameObject*> found;
        for (Engine::GameObject* object : GameStateManager::objects)
            if (object->tag == "button" && object->transform)
                found.push_back(object);
        return found;
    }

    static bool IsOptionButton(const Engine::GameObject* object)
    {
        return std::find(OptionButtons.begin(), OptionButtons.end(), object->name) != OptionButtons.end();
    }
};

TEST_P(PauseOptionsLayout, NothingCoversTheBannerAndTheOptionButtonsCoverNothingElse)
{
    for (const char* panel : {"resolution", "sound"})
    {
        SCOPED_TRACE(panel);
        menu->ShowOptionButtons();
        ASSERT_TRUE(panel == std::string("sound") ? menu->ShowSoundPanel() : menu->ShowResolutionPanel());
        const Rect banner = Banner();
        ASSERT_LT(banner.left, banner.right);
        const std::vector<Engine::GameObject*> shown = MenuObjects();
        ASSERT_GT(shown.size(), 20u);
        for (const Engine::GameObject* object : shown)
        {
            EXPECT_FALSE(Touch(PixelsOf(object), banner)) << object->name << " covers the banner";
            if (!IsOptionButton(object))
                continue;
            for (const Engine::GameObject* other : shown)
                if (!IsOptionButton(other))
                    EXPECT_FALSE(Touch(PixelsOf(object), PixelsOf(other))) << object->name << " covers " << other->name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, PauseOptionsLayout,
                         ::testing::Values(View{65.0f, 0}, View{65.0f, 1}, View{65.0f, 2}, View{90.0f, 0},
                                           View{90.0f, 1}, View{90.0f, 2}),
                         [](const ::testing::TestParamInfo<View>& info) {
                             const MenuScreen::Resolution& r = MenuScreen::Resolutions[info.param.resolution];
                             return "Zoom" + std::to_string(int(info.param.zoom)) + "_" + std::to_string(r.width) +
                                    "x" + std::to_string(r.height);
                         });
