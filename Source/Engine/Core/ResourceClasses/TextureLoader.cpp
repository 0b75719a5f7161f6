#include "Engine/Core/ResourceClasses/TextureLoader.h"

#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/JsonReport.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/Texture.h"

#include <cstdio>
#include <set>
#include <utility>

namespace Engine
{
    std::vector<std::unique_ptr<Texture>> TextureLoader::textures;
    // Each record points at a texture owned by the list above, or at none when its sheet failed to
    // load.
    std::vector<std::unique_ptr<AnimationData>> TextureLoader::animations;
    std::vector<std::unique_ptr<Shader>> TextureLoader::shaders;

    std::string TextureLoader::shaderListPath = "Resources/JSON/Resources/ResourcesShaders.json";
    std::string TextureLoader::animationListPath = "Resources/JSON/Resources/ResourcesAnimations.json";
    // Here only SaveTextureList uses this path; LoadTexturesFromFile is given its own.
    std::string TextureLoader::textureListPath = "Resources/JSON/Resources/ResourcesTextureLoad.json";

    namespace
    {
        // Unloaded textures and shaders: out of the lists, but alive until exit
        // because sprites may still draw with them.
        std::vector<std::unique_ptr<Texture>> unloadedTextures;
        std::vector<std::unique_ptr<Shader>> unloadedShaders;

        template <typename T>
        std::unique_ptr<T> Make(const char* typeName)
        {
            // The cast gives null both for no object and for one of another type; the delete then
            // covers either case.
            FBase* made = ObjectFactory::Create(typeName);
            if (T* typed = dynamic_cast<T*>(made))
                return std::unique_ptr<T>(typed);
            delete made;
            return std::make_unique<T>(); // the graphics creators are not registered (tools, tests)
        }

        // Decodes and uploads; none, after one line naming the file and why, when the
        // image cannot be used (the texture then counts as missing). Read for a level
        // or a list, the line also names the place, and comes once however many
        // objects there name the same image.
        std::unique_ptr<Texture> DecodeAndUpload(const std::string& path, const std::string& name)
        {
            std::unique_ptr<Texture> texture = Make<Texture>("Texture");
            texture->name = name;
            texture->loaded = 1;
            texture->filePath = path;
            std::string why;
            if (!texture->DecodeFile(path, &why))
            {
                ReportJson("Image \"" + path + "\" for texture \"" + name + "\" was not loaded: " + why);
                return nullptr;
            }
            texture->Upload();
            return texture;
        }

        // A list that cannot be read leaves the game without those resources, not stopped.
        bool ReadList(const std::string& path, Json::Value& root, const char* what)
        {
            std::string why;
            if (ParseJsonFile(path, root, &why) && root.isObject())
                return true;
            // Parsing can succeed and still give an array or a plain value, with no reason from
            // the parser, so one is supplied.
            if (why.empty())
                why = "its root is not an object";
            std::printf("The %s list \"%s\" could not be read (%s); none were loaded\n", what, path.c_str(),
                        why.c_str());
            return false;
        }

        // The entry's key names it in the lines about its values.
        std::string EntryName(const Json::Value::const_iterator& entry)
        {
            const std::string key = entry.name();
            return key.empty() ? std::to_string(entry.index()) : key;
        }
    }

    Texture* TextureLoader::FindTexture(const std::string& name)
    {
        for (auto& texture : textures)
            if (texture->name == name)
                return texture.get();
        return nullptr;
    }

    // LoadShaders does not look for duplicates, so among equal names the first in the list is the
    // one found.
    Shader* TextureLoader::FindShader(const std::string& name)
    {
        for (auto& shader : shaders)
            if (shader->name == name)
                return shader.get();
        return nullptr;
    }

    AnimationData* TextureLoader::FindAnimation(const std::string& name)
    {
        for (auto& record : animations)
            if (record->name == name)
                return record.get();
        return nullptr;
    }

    void TextureLoader::Load(const std::string& path, const std::string& name)
    {
        if (FindTexture(name))
            return;
        if (std::unique_ptr<Texture> texture = DecodeAndUpload(path, name))
            textures.push_back(std::move(texture));
    }

    // The path is recorded here too, so sheets write a usable "Path" into saved levels.
    Texture* TextureLoader::LoadNamed(const std::string& path, const std::string& name)
    {
        if (Texture* existing = FindTexture(name))
            return existing;
        std::unique_ptr<Texture> texture = DecodeAndUpload(path, name);
        if (!texture)
            return nullptr;
        textures.push_back(std::move(texture));
        return textures.back().get();
    }

    void TextureLoader::Unload(const std::string& name)
    {
        for (auto it = textures.begin(); it != textures.end(); ++it)
        {
            if ((*it)->name == name)
            {
                // Sprites may still draw with it, but its memory no longer counts.
                (*it)->ReturnBudget();
                unloadedTextures.push_back(std::move(*it));
                textures.erase(it);
                return;
            }
        }
        for (auto it = shaders.begin(); it != shaders.end(); ++it)
        {
            if ((*it)->name == name)
            {
                unloadedShaders.push_back(std::move(*it));
                shaders.erase(it);
                return;
            }
        }
    }

    void TextureLoader::Clear()
    {
        // The records only borrow their textures, so the pointers are dropped before anything is
        // deleted. The loops below delete from the back, the latest loaded first. Parked textures
        // and shaders are not touched.
        for (auto& record : animations)
            record->texture = nullptr;
        while (!animations.empty())
            animations.pop_back();
        while (!textures.empty())
            textures.pop_back();
        while (!shaders.empty())
            shaders.pop_back();
    }

    void TextureLoader::ReleaseGL()
    {
        // Parked entries are included because sprites may have drawn with them until now. The
        // objects themselves stay in their lists.
        for (auto* list : {&textures, &unloadedTextures})
            for (auto& texture : *list)
                texture->ReleaseGL();
        for (auto* list : {&shaders, &unloadedShaders})
            for (auto& shader : *list)
                shader->ReleaseGL();
    }

    void TextureLoader::LoadShaders()
    {
        Json::Value root;
        if (!ReadList(shaderListPath, root, "shader"))
            return;
        JsonFileReport report(shaderListPath);
        // Several shaders may be built from the same two files: when those failed, the
        // line about them has been printed once, and the others fail with it silently.
        std::set<std::pair<std::string, std::string>> failedFiles;
        for (auto entry = root.begin(); entry != root.end(); ++entry)
        {
            JsonPlace place("entry", EntryName(entry));
            std::string fragmentPath, name, vertexPath;
            JsonCursor it(*entry);
            ReadJsonString(it, fragmentPath);
            ReadJsonString(it, name);
            ReadJsonString(it, vertexPath);
            std::unique_ptr<Shader> shader = Make<Shader>("Shader");
            const auto files = std::make_pair(vertexPath, fragmentPath);
            if (failedFiles.count(files))
                shader->failed = true;
            else if (!shader->Load(vertexPath, fragmentPath))
                failedFiles.insert(files);
            shader->name = name;
            shaders.push_back(std::move(shader));
        }
    }

    void TextureLoader::LoadAnimations()
    {
        Json::Value root;
        if (!ReadList(animationListPath, root, "animation"))
            return;
        JsonFileReport report(animationListPath);
        for (auto entry = root.begin(); entry != root.end(); ++entry)
        {
            JsonPlace place("entry", EntryName(entry));
            auto record = std::make_unique<AnimationData>();
            std::string sheetPath;
            JsonCursor it(*entry);
            // Again by position, so the order of these reads must match the order of the values in
            // the list.
            ReadJsonInt(it, record->firstFrame);
            ReadJsonInt(it, record->columns);
            ReadJsonInt(it, record->lastFrame);
            ReadJsonFloat(it, record->value);
            ReadJsonString(it, record->name);
            ReadJsonString(it, sheetPath);
            ReadJsonInt(it, record->rows);
            // Sprites cut such a sheet into no cells and draw nothing.
            if (record->columns < 1 || record->rows < 1)
                std::printf("Animation \"%s\" has %d columns and %d rows; it will not be drawn\n",
                            record->name.c_str(), record->columns, record->rows);
            // The sheet is stored under the animation's name, so two animations sharing one image
            // file load it twice, and a texture already bearing the name is used without reading
            // sheetPath. The record is kept even when this gives null.
            record->texture = LoadNamed(sheetPath, record->name);
            animations.push_back(std::move(record));
        }
    }

    void TextureLoader::LoadTexturesFromFile(const std::string& listPath)
    {
        Json::Value root;
        if (!ReadList(listPath, root, "texture"))
            return;
        JsonFileReport report(listPath);
        for (auto entry = root.begin(); entry != root.end(); ++entry)
        {
            JsonPlace place("entry", EntryName(entry));
            std::string path, name;
            JsonCursor it(*entry);
            ReadJsonString(it, path);
            ReadJsonString(it, name);
            // A failed image has printed its line already; nothing to name.
            if (Texture* texture = LoadNamed(path, name))
            {
                texture->filePath = path;
                texture->name = name;
            }
        }
    }

    // Writes the textures as Texture1, Texture2 and so on. Sheets loaded for animations are in the
    // same list and are written too.
    bool TextureLoader::SaveTextureList()
    {
        Json::Value document(Json::objectValue);
        int n = 1;
        for (size_t i = 0; i < textures.size(); ++i)
        {
            // Only the last of several textures with one name is written. With a, b, a the first a
            // is skipped, b becomes Texture1 and the last a Texture2.
            bool laterSameName = false;
            for (size_t j = i + 1; j < textures.size() && !laterSameName; ++j)
                laterSameName = textures[j]->name == textures[i]->name;
            if (laterSameName)
                continue;
            textures[i]->WriteJson(document["Texture" + std::to_string(n)]);
            // Counts written entries, not list positions, so skipped ones leave no gap in the
            // keys. JsonCpp sorts keys as text, which puts Texture10 before Texture2.
            ++n;
        }
        return WriteJsonFile(textureListPath, document);
    }
}
