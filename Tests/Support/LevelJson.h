#pragma once
// Pieces of level-file JSON for tests that write a small level of their own.
#include "Engine/Core/JsonReaders.h"

#include <json/json.h>

#include <string>

namespace LevelJson
{
    inline Json::Value Vec3(float x, float y, float z) { return Engine::JsonVec3({x, y, z}); }

    // An "ATransformComp" section: position, no rotation, scale (sx, sy, 1).
    inline Json::Value Transform(float x, float y, float z, float sx, float sy)
    {
        Json::Value t;
        t["Position"] = Vec3(x, y, z);
        t["Rotation"] = Vec3(0, 0, 0);
        t["Scale"] = Vec3(sx, sy, 1);
        return t;
    }

    inline Json::Value Object(const std::string& name, const std::string& tag, const Json::Value& components)
    {
        Json::Value o;
        o["EType"] = 0;
        o["Name"] = name;
        o["ObjectTag"] = tag;
        o["ZComponents"] = components;
        return o;
    }
}
