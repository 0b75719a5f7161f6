/*
 * Finds textures by name for component sections and lets inspectors pick one from a popup grid.
 * Both functions work on the texture loader's list and give out pointers the loader owns.
 */
#include "Engine/Graphics/Components/TextureChoice.h"

#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/Texture.h"

#include <imgui.h>

#include <cstdint>

namespace Engine
{
    namespace
    {
        constexpr float InspectorImageSize = 100.0f;
        constexpr int PopupImagesPerRow = 5;

        // The id is widened to pointer size before the cast to ImGui's handle type. `texture` must
        // not be null.
        ImTextureID GuiTexture(const Texture* texture)
        {
            return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture->glTexture));
        }
    }

    Texture* FindOrLoadTexture(const std::string& name, const std::string& path)
    {
        // A name that is already loaded keeps its texture, even if `path` differs. An empty name
        // never triggers a load.
        if (!name.empty() && !TextureLoader::FindTexture(name))
            TextureLoader::Load(path, name);
        return TextureLoader::FindTexture(name);
    }

    Texture* PickTexture(const Texture* current, const char* buttonLabel)
    {
        const ImVec2 size(InspectorImageSize, InspectorImageSize);
        // Textures are stored bottom row first.
        const ImVec2 top(0, 1), bottom(1, 0);
        if (current)
            ImGui::Image(GuiTexture(current), size, top, bottom);
        // OpenPopup is called only on the click; BeginPopup then keeps returning true each frame
        // until the popup closes.
        if (ImGui::Button(buttonLabel) || (ImGui::IsWindowHovered() && ImGui::IsMouseReleased(ImGuiMouseButton_Right)))
            ImGui::OpenPopup("Sprite");
        Texture* picked = nullptr;
        if (ImGui::BeginPopup("Sprite"))
        {
            for (size_t i = 0; i < TextureLoader::textures.size(); ++i)
            {
                Texture* choice = TextureLoader::textures[i].get();
                // Keeps button ids distinct even if two textures share a GL id.
                ImGui::PushID(static_cast<int>(i));
                if (ImGui::ImageButton(GuiTexture(choice), size, top, bottom))
                {
                    // The loop goes on after a pick, so PushID and PopID stay paired.
                    picked = choice;
                    ImGui::CloseCurrentPopup();
                }
                ImGui::PopID();
                // Rows break after indices 4, 9, 14 and so on.
                if ((i + 1) % PopupImagesPerRow != 0)
                    ImGui::SameLine();
            }
            ImGui::EndPopup();
        }
        return picked;
    }
}
