#include "Game/Menus/pause_menu.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Physics/PhysicsManager.h"

#include <json/json.h>

bool PauseMenuCursorResetRequest = false;

namespace
{
    // The panel art and the pointer proxy, placed from the camera.
    constexpr float PanelScaleDivisor = 22.0f;
    constexpr float RestingPanelDrop = 15.0f;
    constexpr float RestingPanelZ = 7.9f;
    constexpr float OpenPanelDrop = 10.0f;
    constexpr float OpenPanelZ = 7.8f;
    constexpr float ProxyStartZ = 7.9f;
    constexpr float ProxyZ = 9.0f;
    constexpr float ProxyScale = 0.1f;

    // Textures the panels and the actions use, loaded once per level.
    const char* const MenuTextures[][2] = {
        {"light_b", ".\\Resources\\Textures\\Menu\\GeneralButtons\\PassedByButton.png"},
        {"light_b_vsync", ".\\Resources\\Textures\\Pause menu\\Options\\Boton iluminado.png"},
        {"light_minus", ".\\Resources\\Textures\\Pause menu\\Options\\minus 2.png"},
        {"light_plus", ".\\Resources\\Textures\\Pause menu\\Options\\Plus 2.png"},
        {"sound_altavoz", ".\\Resources\\Textures\\Menu\\Options\\altavoz.png"},
        {"sound_bars", ".\\Resources\\Textures\\Menu\\Options\\sonido.png"},
        {"sound_mut", ".\\Resources\\Textures\\Menu\\Options\\muteado.png"},
        {"sound_altavoz_light", ".\\Resources\\Textures\\Menu\\Options\\ALTAVOZ BRILLO.png"},
        {"sound_mut_light", ".\\Resources\\Textures\\Menu\\Options\\muteadoglow.png"},
        {"sound_bars_light", ".\\Resources\\Textures\\Menu\\Options\\sonidoglow.png"},
    };

    // The camera the menu is placed in front of, with its object's position.
    Engine::Camera* MenuCamera()
    {
        Engine::Camera* camera = GraphicsManager::currentCamera;
        return camera && camera->transform ? camera : nullptr;
    }

    void SetAlpha(Engine::GameObject* object, float alpha)
    {
        auto* sprite = object ? object->GetComponent<Engine::Sprite>() : nullptr;
        if (sprite && sprite->color)
            sprite->color->a = alpha;
    }
}

pause_menu::~pause_menu() = default;

void pause_menu::FindSiblings()
{
    panelTransform = owner ? dynamic_cast<Engine::ATransformComp*>(owner->FindComponent("ATransformComp")) : nullptr;
    panelSkeleton = owner ? owner->GetComponent<Engine::SkeletonRenderable>() : nullptr;
    if (mouseProxy && !GameStateManager::IsLive(mouseProxy))
    {
        // Someone else took the proxy away; its components are gone with it.
        mouseProxy = nullptr;
        mouseProxyTransform = nullptr;
    }
}

bool pause_menu::CanOpen() const
{
    return panelTransform && panelSkeleton && MenuCamera();
}

void pause_menu::Initialize()
{
    FindSiblings();
    DestroyMenuObjects();
    if (mouseProxy)
        GameStateManager::DestroyObject(mouseProxy);

    if (Engine::Camera* camera = MenuCamera(); camera && panelTransform)
    {
        const glm::vec3 at = camera->transform->localPosition;
        const float scale = camera->ScaleModication / PanelScaleDivisor;
        // The panel is placed by the camera at every start; the file keeps the author's.
        owner->KeepAuthoredSection("ATransformComp");
        panelTransform->localScale = glm::vec3(scale, scale, 0.0f);
        panelTransform->localPosition = glm::vec3(at.x, at.y - RestingPanelDrop, RestingPanelZ);
        layoutCameraScale = camera->ScaleModication;
    }

    open = false;
    openFrame = 0;
    openFrames = OpenFrames;
    closeFrame = 0;
    closeFrames = CloseFrames;
    state = PauseMenuState::Closed;
    if (panelSkeleton)
        panelSkeleton->SetActive(false);
    mouseProxy = nullptr;
    mouseProxyTransform = nullptr;

    for (const auto& texture : MenuTextures)
        Engine::TextureLoader::Load(texture[1], texture[0]);

    navigating = false;
    optionsShown = false;
    resolutionPanelShown = false;
    soundPanelShown = false;
    toggleArmed = true;
    // A level loaded while the game was paused (the editor's Load Level, the auto-save
    // snapshot) starts with the menu closed, so it must not start paused either.
    GameStateManager::paused = false;
}

void pause_menu::Update()
{
    FindSiblings();
    CheckToggle();
    StepPanel();
}

void pause_menu::PausedUpdate()
{
    FindSiblings();
    // The first pause of a level is no different from the others: a panel three units
    // lower that once would put the same click on another button than every later time.
    if (PauseMenuCursorResetRequest && InputManager::controller)
    {
        cursor = 0;
        SetAlpha(GameStateManager::FindObjectByName("light_continue"), 1.0f);
        PauseMenuCursorResetRequest = false;
        navigating = true;
    }
    CheckToggle();
    StepPanel();
    if (navigating)
        UpdateControllerNavigation();
}

void pause_menu::Shutdown()
{
    panelSkeleton = nullptr;
    panelTransform = nullptr;
    mouseProxy = nullptr;
    mouseProxyTransform = nullptr;
}

void pause_menu::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonBool(it, open);
}

void pause_menu::WriteJson(Json::Value& json)
{
    json["pause_menu"]["active"] = open;
}

void pause_menu::CheckToggle()
{
    if (!toggleArmed || InputManager::inputLocked)
        return;
    const bool escape = InputManager::keyPressed[SDL_SCANCODE_ESCAPE];
    const bool start = InputManager::controller && InputManager::padPressed[SDL_CONTROLLER_BUTTON_START];
    if (!escape && !start)
        return;
    // A level without the panel or a camera has no menu to show: the key does nothing.
    if (!open && !CanOpen())
        return;
    toggleArmed = false;
    GameStateManager::paused = !GameStateManager::paused;
    if (open)
        CloseMenu();
    else
        OpenMenu();
}

void pause_menu::OpenMenu()
{
    state = PauseMenuState::Opening;
    Engine::Camera* camera = MenuCamera();
    const glm::vec3 at = camera->transform->localPosition;
    // Sized and dropped for the camera's zoom of the moment, so that the panel and the
    // buttons laid out from it stand at the same place on screen at every opening.
    float zoom = 1.0f;
    if (layoutCameraScale > 0.0f)
    {
        zoom = camera->ScaleModication / layoutCameraScale;
        const float scale = camera->ScaleModication / PanelScaleDivisor;
        panelTransform->localScale = glm::vec3(scale, scale, 0.0f);
    }
    panelTransform->localPosition = glm::vec3(at.x, at.y - OpenPanelDrop * zoom, OpenPanelZ);
    panelSkeleton->SetActive(true);
    open = true;
    MakeMouseProxy();
}

void pause_menu::MakeMouseProxy()
{
    mouseProxy = GameStateManager::CreateObjectWithTag("mouse", "mouse");
    mouseProxy->transient = true; // made at every opening, never saved
    mouseProxyTransform = mouseProxy->transform;
    if (mouseProxyTransform)
    {
        mouseProxyTransform->localPosition.z = ProxyStartZ;
        mouseProxyTransform->localScale = glm::vec3(ProxyScale);
    }
    // The buttons notice the pointer by touching this invisible ghost box.
    mouseProxy->AddComponent("RigidBody");
    mouseProxy->AddComponent("BoxCollider");
    SetAlpha(mouseProxy, 0.0f);
    auto* body = dynamic_cast<Engine::physics::RigidBody*>(mouseProxy->FindComponent("RigidBody"));
    auto* box = dynamic_cast<Engine::physics::BoxCollider*>(mouseProxy->FindComponent("BoxCollider"));
    SetRigidBodyType(body, "Dynamic", box);
    if (box)
        box->Gosth = true;
}

void pause_menu::StepPanel()
{
    switch (state)
    {
    case PauseMenuState::Opening: UpdateOpening(); break;
    case PauseMenuState::Closing: UpdateClosing(); break;
    case PauseMenuState::Opened:
        PlayOpenedLoop();
        FollowMouse();
        break;
    case PauseMenuState::Closed: break;
    }
}

void pause_menu::UpdateOpening()
{
    // The first call is in the frame of the key press, so the buttons come on the 22nd.
    if (openFrame++ > openFrames)
    {
        openFrame = 0;
        BuildContinueButton();
        BuildOptionsButton();
        BuildMainMenuButton();
        BuildExitButton();
        PauseMenuCursorResetRequest = true;
        state = PauseMenuState::Opened;
        toggleArmed = true;
    }
    if (panelSkeleton && panelSkeleton->currentAnimation != "Open")
        panelSkeleton->SetAnimation(0, "Open", false);
}

void pause_menu::UpdateClosing()
{
    if (closeFrame++ > closeFrames)
    {
        closeFrame = 0;
        state = PauseMenuState::Closed;
        if (panelSkeleton)
            panelSkeleton->SetActive(false);
        open = false;
        toggleArmed = true;
    }
    if (panelSkeleton && panelSkeleton->currentAnimation != "Close")
        panelSkeleton->SetAnimation(0, "Close", false);
}

void pause_menu::PlayOpenedLoop()
{
    if (panelSkeleton && panelSkeleton->currentAnimation != "Opened")
        panelSkeleton->SetAnimation(0, "Opened", true);
}

void pause_menu::FollowMouse()
{
    Engine::Camera* camera = MenuCamera();
    if (!camera || !mouseProxyTransform)
        return;
    const glm::vec2 fromCentre(float(InputManager::mouseX) - float(ScreenWidth) * 0.5f,
                               float(ScreenHeight) * 0.5f - float(InputManager::mouseY));
    const glm::vec2 offset = camera->ScreenToWorld(fromCentre);
    const glm::vec3 at = camera->transform->localPosition;
    mouseProxyTransform->localPosition = glm::vec3(at.x + offset.x, at.y + offset.y, ProxyZ);
}

void pause_menu::CloseMenu()
{
    DestroyMenuObjects();
    if (mouseProxy)
    {
        if (GameStateManager::IsLive(mouseProxy))
            GameStateManager::DestroyObject(mouseProxy);
        mouseProxy = nullptr;
        mouseProxyTransform = nullptr;
    }
    toggleArmed = false;
    navigating = false;
    optionsShown = false;
    resolutionPanelShown = false;
    soundPanelShown = false;
    // The opening it announced is over; a controller plugged in later must not start
    // navigating a menu that has no buttons yet.
    PauseMenuCursorResetRequest = false;
}

void pause_menu::DestroyMenuObjects()
{
    state = PauseMenuState::Closing;
    for (Engine::GameObject* object : menuObjects)
        if (GameStateManager::IsLive(object))
            GameStateManager::DestroyObject(object);
    menuObjects.clear();
}
