#include "Engine/Graphics/StartupScreens.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <GL/glew.h>

void (*StartupScreens::loadSoundLists)() = nullptr;
void (*StartupScreens::afterSwap)() = nullptr;

namespace
{
    using Engine::GameObject;
    using Engine::Sprite;

    constexpr float SplashCameraScale = 5.0f;
    constexpr float LoadingCameraScale = 60.0f;
    // 1 / 0.007 is about 142.9, so a full fade takes about 143 steps, well inside MaxFadeSteps.
    constexpr float LogoFadeStep = 0.007f;
    // Bounds a fade whose alpha cannot move: without a sprite Alpha stays 0 and FadeIn would never
    // reach 1.
    constexpr int MaxFadeSteps = 200;
    // Starting at 1.0, the prompt takes about 100 frames to vanish and as many to return.
    constexpr float BlinkStep = 0.01f;
    constexpr float FinalFadeStep = 0.02f;
    constexpr float LoadingProgressPerFrame = 0.1f;

    void ClearWindow()
    {
        // While the scissor test is on, glClear touches only the scissor box, so both rectangles
        // go back to full size before the clear.
        glViewport(0, 0, ScreenWidth, ScreenHeight);
        glScissor(0, 0, ScreenWidth, ScreenHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    uint32_t StepMs()
    {
        return FrameTimer::msPerFrame > 0 ? uint32_t(FrameTimer::msPerFrame) : 1u;
    }

    // When the last start-up frame was shown, on the frame timer's clock. Without vsync
    // the swap returns at once, and these screens would otherwise draw flat out.
    struct FramePace
    {
        uint32_t shownAt = 0;
        bool shown = false;
    };
    FramePace splashPace;
    FramePace loadingPace;

    void Swap()
    {
        Window::SwapBuffers();
        if (StartupScreens::afterSwap)
            StartupScreens::afterSwap();
    }

    // Before a swap: sleeps out the rest of the step since the previous one. The
    // schedule moves by whole steps, so a sleep that overshoots shortens the next one;
    // a swap that waits for the display (vsync) leaves nothing to sleep.
    void WaitOutStep(FramePace& pace)
    {
        const uint32_t step = StepMs();
        const uint32_t now = FrameTimer::Now();
        const uint32_t since = now - pace.shownAt;
        if (pace.shown && since < step)
        {
            FrameTimer::Delay(step - since);
            pace.shownAt += step;
        }
        else
            pace.shownAt = now;
        pace.shown = true;
    }

    // Swap first: each step shows what the previous one drew. False once the window was
    // closed or a stop signal came: the splash then ends at once.
    bool SplashStep()
    {
        if (InputManager::QuitPending())
            return false;
        WaitOutStep(splashPace);
        Swap();
        if (!GraphicsManager::glReady)
            return true;
        ClearWindow();
        if (GraphicsManager::worldCamera)
            GraphicsManager::RenderCamera(GraphicsManager::worldCamera, false);
        return true;
    }

    Sprite* SpriteOf(GameObject* object)
    {
        return object->GetComponent<Sprite>();
    }

    void SetAlpha(GameObject* object, float alpha)
    {
        if (Sprite* sprite = SpriteOf(object))
            sprite->color->a = alpha;
    }

    // Returns 0 for a missing sprite, which ends FadeOut and the final fade on their first pass,
    // while FadeIn runs to its step limit.
    float Alpha(GameObject* object)
    {
        Sprite* sprite = SpriteOf(object);
        return sprite ? sprite->color->a : 0.0f;
    }

    // The splash runs no transform update, so the world values are set directly.
    void Place(GameObject* object, glm::vec3 worldPosition, glm::vec3 worldScale)
    {
        if (!object->transform)
            return;
        object->transform->localPosition = glm::vec3(0.0f);
        object->transform->worldPosition = worldPosition;
        object->transform->worldScale = worldScale;
    }

    bool FadeIn(GameObject* logo)
    {
        for (int step = 1; step <= MaxFadeSteps; ++step)
        {
            SetAlpha(logo, Alpha(logo) + LogoFadeStep);
            if (Alpha(logo) >= 1.0f)
                return true;
            if (!SplashStep())
                return false;
        }
        return true;
    }

    // `firstPass` runs once, before the first step: the lists load while the logo fades.
    bool FadeOut(GameObject* logo, void (*firstPass)())
    {
        for (int step = 1; step <= MaxFadeSteps; ++step)
        {
            if (step == 1 && firstPass)
                firstPass();
            SetAlpha(logo, Alpha(logo) - LogoFadeStep);
            if (Alpha(logo) <= 0.0f)
                return true;
            if (!SplashStep())
                return false;
        }
        return true;
    }

    bool StartPressed()
    {
        // The lock wins over both devices, so a key held while input is locked does not count as a
        // start.
        if (InputManager::inputLocked)
            return false;
        if (InputManager::keyPressed[SDL_SCANCODE_SPACE])
            return true;
        // The controller is tested first, so the pad buttons are not looked at when none is
        // connected.
        return InputManager::controller && (InputManager::padPressed[SDL_CONTROLLER_BUTTON_A] ||
                                             InputManager::padPressed[SDL_CONTROLLER_BUTTON_START]);
    }

    // The two logos fade in and out; the resource lists load meanwhile.
    bool ShowLogos(GameObject* logo)
    {
        if (!FadeIn(logo) || !FadeOut(logo, [] { Engine::TextureLoader::LoadAnimations(); }))
            return false;
        if (Sprite* sprite = SpriteOf(logo))
            sprite->SetTexture("logo_torvelin");
        SetAlpha(logo, 0.0f);
        Place(logo, glm::vec3(0.0f), glm::vec3(2.5f, 2.5f, 0.0f));
        return FadeIn(logo) && FadeOut(logo, [] {
                   if (StartupScreens::loadSoundLists)
                       StartupScreens::loadSoundLists();
               });
    }

    // The press-start picture blinks until start is pressed (true) or the game closes.
    bool WaitForStart(GameObject* logo, GameObject* background)
    {
        SetAlpha(background, 1.0f);
        if (Sprite* sprite = SpriteOf(logo))
            sprite->SetTexture("press_space");
        Place(logo, glm::vec3(0.0f, -0.9f, -0.1f), glm::vec3(1.0f, 0.3f, 0.0f));
        SetAlpha(logo, 1.0f);
        InputManager::inputLocked = false;
        // Without a window nobody can press start.
        float blink = -BlinkStep;
        while (Window::window)
        {
            InputManager::Update();
            if (InputManager::quit)
                return false;
            if (StartPressed())
                return true;
            const float alpha = Alpha(logo) + blink;
            if (alpha <= 0.0f || alpha >= 1.0f)
                blink = -blink;
            SetAlpha(logo, alpha);
            if (!SplashStep())
                return false;
        }
        return true;
    }

    void FadeAllOut(GameObject* logo, GameObject* background)
    {
        InputManager::inputLocked = true;
        SetAlpha(logo, 1.0f);
        for (;;)
        {
            const float alpha = Alpha(logo) - FinalFadeStep;
            SetAlpha(logo, alpha);
            SetAlpha(background, alpha);
            if (alpha <= 0.0f || !SplashStep())
                return;
        }
    }

    // A game object with a transform and a camera; the camera's Initialize makes it
    // the world and current camera.
    Engine::Camera* MakeCameraObject(GameObject*& object)
    {
        // The record is put in no list here; the caller adds it to the list of the screen it
        // belongs to, even if no camera component came back.
        object = GameStateManager::NewObjectRecord();
        object->SetName("Camera");
        object->AddComponent("ATransformComp");
        object->AddComponent("Camera");
        return object->GetComponent<Engine::Camera>();
    }

    GameObject* MakeLoadingSprite(const char* name, const char* texture, const char* animation)
    {
        GameObject* object = GameStateManager::NewObjectRecord();
        object->SetName(name);
        object->AddComponent("ATransformComp");
        object->AddComponent("Sprite");
        if (Sprite* sprite = SpriteOf(object))
        {
            sprite->SetTexture(texture);
            if (animation)
                sprite->SetAnimation(animation);
            // Space 1 is the HUD. All the loading sprites share this one layer, so SetLoadingLayer
            // hides or shows them with a single flag.
            GraphicsManager::SetRenderLayer(StartupScreens::LoadingLayer, 1, sprite);
        }
        return object;
    }
}

void StartupScreens::RunSplashScreen()
{
    using Engine::TextureLoader;
    TextureLoader::Load(".\\Resources\\Textures\\Norvale_WES-TALMOR_WEB_WHITE.png", "logo_nv");
    TextureLoader::Load(".\\Resources\\Textures\\TorvelinLogo_Fondo_Negro.png", "logo_torvelin");
    TextureLoader::Load(".\\Resources\\Textures\\fondo_menu.png", "bg_press_start");
    TextureLoader::Load(".\\Resources\\Textures\\press_start.png", "press_space");

    GameObject* cameraObject = nullptr;
    if (Engine::Camera* camera = MakeCameraObject(cameraObject))
    {
        camera->Space = 0;
        GraphicsManager::RegisterCamera(camera);
        camera->ScaleModication = SplashCameraScale;
    }
    GameStateManager::objects.push_back(cameraObject);

    GameObject* background = GameStateManager::CreateObject("bg");
    if (Sprite* sprite = SpriteOf(background))
        sprite->SetTexture("bg_press_start");
    Place(background, glm::vec3(0.0f), glm::vec3(5.05f, 2.84f, 0.0f));
    SetAlpha(background, 0.0f);

    GameObject* logo = GameStateManager::CreateObject("logo_norvale");
    if (Sprite* sprite = SpriteOf(logo))
        sprite->SetTexture("logo_nv");
    Place(logo, glm::vec3(0.0f), glm::vec3(4.0f, 1.0f, 0.0f));
    SetAlpha(logo, 0.0f);

    splashPace = FramePace{};
    // A closed window or a stop signal ends the splash where it is; the run then closes.
    if (ShowLogos(logo) && WaitForStart(logo, background))
        FadeAllOut(logo, background);
    // Input stays locked until the first level file is read.
    InputManager::inputLocked = true;
}

void StartupScreens::BuildLoadingScreen()
{
    Engine::TextureLoader::Load(".\\Resources\\Textures\\Loading\\LoadBack.png", "LoadBack");
    Engine::TextureLoader::Load(".\\Resources\\Textures\\Loading\\LoadText.png", "LoadText");

    GameObject* cameraObject = nullptr;
    Engine::Camera* camera = MakeCameraObject(cameraObject);
    GameStateManager::loadingScreenObjects.push_back(cameraObject);
    if (camera)
    {
        // It moves from the world slot to the HUD slot and stays current until a
        // level's camera registers. Left in the world slot too, a level without a
        // camera would draw it twice a frame.
        camera->Space = 1;
        GraphicsManager::RegisterCamera(camera);
        if (GraphicsManager::worldCamera == camera)
            GraphicsManager::worldCamera = nullptr;
        camera->ScaleModication = LoadingCameraScale;
        camera->isHud = 1;
        camera->RenderLayer = LoadingLayer;
    }

    struct Piece
    {
        const char* name;
        const char* texture;
        const char* animation;
        glm::vec3 position;
        glm::vec3 scale;
    };
    const Piece pieces[] = {
        {"Background", "LoadBack", nullptr, {0.0f, 0.0f, 0.0f}, {80.0f, 50.0f, 1.0f}},
        {"Loading", "LoadText", nullptr, {0.0f, 0.0f, 0.0f}, {5.0f, 1.0f, 1.0f}},
        {"LoadDozor", "LoadG", "LoadG", {0.0f, -5.0f, 0.0f}, {5.0f, 5.0f, 1.0f}},
        {"Dots", "LoadingDots", "LoadingDots", {3.2f, -0.2f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    };
    for (const Piece& piece : pieces)
    {
        GameObject* object = MakeLoadingSprite(piece.name, piece.texture, piece.animation);
        if (object->transform)
        {
            object->transform->localScale = piece.scale;
            object->transform->SetWorldPosition(piece.position.x, piece.position.y, piece.position.z);
        }
        GameStateManager::loadingScreenObjects.push_back(object);
    }

    if (camera)
        for (int layer = 0; layer <= LoadingLayer && layer < int(camera->layerActive.size()); ++layer)
            camera->layerActive[layer] = true;
}

void StartupScreens::DrawLoadingFrame(int mode)
{
    GameStateManager::loadingProgress += LoadingProgressPerFrame;
    // Nothing more is shown once the game is closing, and no more than a frame a step:
    // a load is not held up by its picture.
    // The cheap test first: this runs once per object a level loads.
    const uint32_t now = FrameTimer::Now();
    if (loadingPace.shown && now - loadingPace.shownAt < StepMs())
        return;
    if (InputManager::QuitPending())
        return;
    loadingPace.shownAt = now;
    loadingPace.shown = true;

    for (GameObject* object : GameStateManager::loadingScreenObjects)
        object->Update();
    Swap();
    if (!GraphicsManager::glReady)
        return;
    ClearWindow();
    if (GraphicsManager::hudCamera)
        GraphicsManager::RenderCamera(GraphicsManager::hudCamera, true);
}

void StartupScreens::SetLoadingLayer(bool on)
{
    // A load always shows its first frame.
    if (on)
        loadingPace = FramePace{};
    Engine::Camera* hud = GraphicsManager::hudCamera;
    if (hud && int(hud->layerActive.size()) > LoadingLayer)
        hud->layerActive[LoadingLayer] = on;
}
