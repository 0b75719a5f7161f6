// The object file format: positional readers, and objects written and read back.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"

#include <gtest/gtest.h>

namespace
{
    // Uses EXPECT because an ASSERT can't be used in a function that returns a value. Bad text is
    // reported as a failure and the test goes on with whatever the value holds.
    Json::Value Parse(const std::string& text)
    {
        Json::Value v;
        EXPECT_TRUE(Engine::ParseJsonText(text, v));
        return v;
    }

    // A component with two settings, and one that stores none (section 0).
    struct Health : Engine::Component
    {
        // The readers go by position, not by name: the first member goes to lives and the second
        // to speed. That works because the members are visited in sorted key order and "Lives"
        // sorts before "Speed". Renaming a key so that the order changes would swap the two values
        // without any check on the names.
        int lives = 3;
        float speed = 1.0f;
        void ReadJson(Engine::JsonCursor& it) override
        {
            Engine::ReadJsonInt(it, lives);
            Engine::ReadJsonFloat(it, speed);
        }
        void WriteJson(Json::Value& json) override
        {
            json["Health"]["Lives"] = lives;
            json["Health"]["Speed"] = speed;
        }
    };

    struct Marker : Engine::Component
    {
        bool read = false;
        // A section of 0 has no members, so the cursor starts at its end and read stays false. The
        // round trip test uses this to see that the number isn't taken for a member.
        void ReadJson(Engine::JsonCursor& it) override { read = !it.AtEnd(); }
        void WriteJson(Json::Value& json) override { json["Marker"] = 0; }
    };

    class ObjectFiles : public ::testing::Test
    {
    protected:
        // Components are made by name through the factory, so their types must be registered
        // before any AddComponent or ReadJson. Both lists are emptied because the tests check
        // their exact sizes.
        void SetUp() override
        {
            ObjectFactory::Register<Engine::GameObject>("GameObject");
            ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
            ObjectFactory::Register<Health>("Health");
            ObjectFactory::Register<Marker>("Marker");
            GameStateManager::objects.clear();
            GameStateManager::archetypes.clear();
        }
        void TearDown() override
        {
            // The lists are emptied before ReleaseDeferred, so releases put off by the clearing
            // still take place within this test.
            GameStateManager::objects.clear();
            GameStateManager::archetypes.clear();
            Engine::ReleaseDeferred();
        }

        // The mode picks the list that receives the object: 0 the archetypes, 1 the live objects,
        // 2 neither. The cursor walks the members of the object's own JSON, so callers pass the
        // value stored under its name and not the root.
        Engine::GameObject* Read(const Json::Value& objectJson, int mode)
        {
            Engine::GameObject* o = GameStateManager::NewObjectRecord();
            Engine::JsonCursor it(objectJson);
            o->ReadJson(it, mode);
            return o;
        }
    };
}

TEST(JsonReaders, EachReaderConsumesOneMemberAndLeavesTargetsAloneWhenShort)
{
    // The keys a to i are already in sorted order, so the readers below must be called in exactly
    // this sequence. One reader taking two members, or none, would shift all that follow.
    const Json::Value v = Parse(R"({"a":"text","b":{"x":1,"y":2},"c":{"x":1,"y":2,"z":3},"d":[1,2],
        "e":{"Ar":0.1,"Bg":0.2,"Cb":0.3,"Da":0.4},"f":7,"g":2.5,"h":true,
        "i":[1,2,3,4,5,6,7,8,9,10,11,12]})");
    Engine::JsonCursor it(v);
    std::string s;
    glm::vec2 v2(0);
    glm::vec3 v3(0);
    // The 9s and the 42 further down are marks: they show whether a reader wrote to a place the
    // JSON has no value for.
    glm::vec4 v4(9);
    ColorRGBA color;
    int i = 0;
    float f = 0;
    bool b = false;
    glm::mat4 m(1.0f);
    m[0][3] = 42.0f;
    Engine::ReadJsonString(it, s);
    Engine::ReadJsonVec2(it, v2);
    Engine::ReadJsonVec3(it, v3);
    Engine::ReadJsonVec4(it, v4); // only 2 children: z and w keep their values
    Engine::ReadJsonColor(it, color);
    Engine::ReadJsonInt(it, i);
    Engine::ReadJsonFloat(it, f);
    Engine::ReadJsonBool(it, b);
    // The twelve numbers fill four columns of three: 1, 2, 3 go to m[0] and 10, 11, 12 to m[3].
    // The fourth entry of each column isn't in the file, so the mark in m[0][3] survives.
    Engine::ReadJsonMat4(it, m);
    EXPECT_TRUE(it.AtEnd());
    Engine::ReadJsonInt(it, i); // at the end: nothing changes
    EXPECT_EQ(s, "text");
    EXPECT_EQ(v2, glm::vec2(1, 2));
    EXPECT_EQ(v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(v4, glm::vec4(1, 2, 9, 9));
    EXPECT_FLOAT_EQ(color.r, 0.1f);
    EXPECT_FLOAT_EQ(color.a, 0.4f);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(b);
    EXPECT_EQ(m[0][0], 1.0f);
    EXPECT_EQ(m[0][2], 3.0f);
    EXPECT_EQ(m[3][2], 12.0f);
    EXPECT_EQ(m[0][3], 42.0f); // row 3 is not stored
}

// A text for a float, an object for a string and a text for an int. Each mistake costs one printed
// line and still uses up its member; otherwise the next reader would get the same value again and
// the cursor would not reach the end.
TEST(JsonReaders, WrongTypePrintsALineAndKeepsTheDefault)
{
    const Json::Value v = Parse(R"({"a":"fast","b":{"x":1},"c":"yes"})");
    Engine::JsonCursor it(v);
    float f = 4.0f;
    std::string s = "keep";
    int i = 5;
    testing::internal::CaptureStdout();
    Engine::ReadJsonFloat(it, f);
    Engine::ReadJsonString(it, s);
    Engine::ReadJsonInt(it, i);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(f, 4.0f);
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(i, 5);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
    EXPECT_TRUE(it.AtEnd());
}

TEST_F(ObjectFiles, ObjectTypeAcceptsNumbersAndNamesAndRejectsTheRest)
{
    struct Case
    {
        const char* json;
        int expected;
        bool error;
    };
    // EType starts at 1, so a rejected value shows as an unchanged 1. The row "1" ends at the same
    // number as the rejected ones, and the error column tells them apart. The number 7 has the
    // right kind but names no type, so it is refused like an unknown word.
    const Case cases[] = {{"0", 0, false}, {"1", 1, false}, {"\"gNULL\"", 0, false},
                          {"\"gInterectuable\"", 1, false}, {"7", 1, true}, {"\"foo\"", 1, true}};
    for (const Case& c : cases)
    {
        const Json::Value object = Parse(std::string(R"({"EType":)") + c.json + R"(,"Name":"n","ObjectTag":"t"})");
        Engine::GameObject o("o");
        o.EType = 1;
        Engine::JsonCursor it(object);
        testing::internal::CaptureStdout();
        // Mode 2 keeps this object, which lives on the stack, out of the two lists.
        o.ReadJson(it, 2);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(o.EType, c.expected) << c.json;
        EXPECT_EQ(out.find("Error on JSon with the type of GO") != std::string::npos, c.error) << c.json;
        // The bad type has used up its member, so the name and tag after it still land in the
        // right fields.
        EXPECT_EQ(o.name, "n");
        EXPECT_EQ(o.tag, "t");
    }
}

TEST_F(ObjectFiles, ParentWithChildrenRoundTripsIntoTheChosenList)
{
    Engine::GameObject parent("Boss");
    parent.tag = "boss";
    parent.EType = 1;
    parent.AddComponent("ATransformComp");
    parent.AddComponent("Health");
    // 9 differs from the default of 3, so finding it again at the end proves it was read from the
    // text.
    dynamic_cast<Health*>(parent.FindComponent("Health"))->lives = 9;
    Engine::GameObject armL("ArmL"), armR("ArmR");
    armL.AddComponent("Marker");
    // Links are set by hand in both directions, child to parent and parent to child, with the
    // flags to match.
    for (Engine::GameObject* arm : {&armL, &armR})
    {
        arm->parent = &parent;
        arm->isChild = true;
        parent.children.push_back(arm);
    }
    parent.hasChildren = true;

    Json::Value root;
    parent.WriteJson(root);
    EXPECT_TRUE(parent.written);
    // Asks with isMember because indexing a missing member of a non-const value would create it.
    EXPECT_FALSE(root["Boss"]["Childs"]["ArmR"].isMember("ZComponents")); // no sections: no member
    EXPECT_EQ(root["Boss"]["Childs"]["ArmL"]["ZComponents"]["Marker"], Json::Value(0));

    // Through text, as a file would go.
    const Json::Value back = Parse(Engine::JsonToText(root));
    // One read of the parent makes three live objects: Boss, ArmL and ArmR. The name comes from
    // the Name member, since the key "Boss" isn't part of the value passed in.
    Engine::GameObject* read = Read(back["Boss"], 1);
    ASSERT_EQ(GameStateManager::objects.size(), 3u);
    EXPECT_EQ(GameStateManager::objects[0], read); // the parent before its children
    EXPECT_EQ(read->name, "Boss");
    EXPECT_EQ(read->tag, "boss");
    EXPECT_EQ(read->EType, 1);
    EXPECT_TRUE(read->hasChildren);
    ASSERT_EQ(read->children.size(), 2u);
    for (Engine::GameObject* child : read->children)
    {
        EXPECT_EQ(child->parent, read);
        EXPECT_TRUE(child->isChild);
    }
    // ArmL comes first because the children are stored under their names and read in sorted order.
    EXPECT_EQ(read->children[0]->name, "ArmL");
    EXPECT_FALSE(dynamic_cast<Marker*>(read->children[0]->FindComponent("Marker"))->read);
    EXPECT_EQ(dynamic_cast<Health*>(read->FindComponent("Health"))->lives, 9);
    // The transform pointer is set for the parent, which has an ATransformComp section, and stays
    // null for ArmR, which has no sections.
    EXPECT_NE(read->transform, nullptr);
    EXPECT_EQ(read->children[1]->transform, nullptr);
}

// Two reads and one archetype: the second read, in mode 2, leaves no trace in either list.
TEST_F(ObjectFiles, ListModeChoosesArchetypesLiveOrNone)
{
    const Json::Value object = Parse(R"({"EType":0,"Name":"a","ObjectTag":"t"})");
    Read(object, 0);
    Read(object, 2);
    EXPECT_EQ(GameStateManager::archetypes.size(), 1u);
    EXPECT_TRUE(GameStateManager::objects.empty());
}

TEST_F(ObjectFiles, IdIsTheCounterAfterTheChildrenWereRead)
{
    // The counter is static and earlier tests have moved it, so it is given a known start. The
    // parent takes its id after its children are read, which is why a child's id can't be higher
    // than the parent's.
    Engine::GameObject::objectCount = 100;
    const Json::Value object =
        Parse(R"({"Childs":{"c":{"EType":0,"Name":"c","ObjectTag":"t"}},"EType":0,"Name":"p","ObjectTag":"t"})");
    Engine::GameObject* parent = Read(object, 2);
    // The record itself took 100; its read and its child's record and read moved the counter on.
    EXPECT_EQ(parent->id, Engine::GameObject::objectCount);
    EXPECT_LE(parent->children[0]->id, parent->id);
    EXPECT_GT(parent->children[0]->id, 100);
}

TEST_F(ObjectFiles, TwoObjectsOfOneNameMergeIntoOneEntry)
{
    // Objects are stored under their names, so the second write lands in the first one's entry.
    // Shared fields take the later value: the tag becomes "new" and Lives goes from 3 to 1. The
    // transform section, which the second object lacks, stays from the first.
    Engine::GameObject first("Same"), second("Same");
    first.tag = "old";
    first.AddComponent("Health");
    first.AddComponent("ATransformComp");
    second.tag = "new";
    second.AddComponent("Health");
    dynamic_cast<Health*>(second.FindComponent("Health"))->lives = 1;
    Json::Value root;
    first.WriteJson(root);
    second.WriteJson(root);
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root["Same"]["ObjectTag"].asString(), "new");
    EXPECT_EQ(root["Same"]["ZComponents"]["Health"]["Lives"].asInt(), 1);
    EXPECT_TRUE(root["Same"]["ZComponents"].isMember("ATransformComp"));
}

TEST(JsonWriting, WriterUsesTabsShortestNumbersSortedKeysAndAFinalLineEnd)
{
    Json::Value root;
    root["bskinName"] = "x";
    root["ZComponents"] = 0.1f;
    const std::string text = Engine::JsonToText(root);
    EXPECT_EQ(text, "{\n\t\"ZComponents\" : 0.1,\n\t\"bskinName\" : \"x\"\n}\n");
}
