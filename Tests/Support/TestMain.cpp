// The main of every test program: around each test, the engine's globals are put back
// and the files the game writes go to a folder of the test's own.
#include "Engine/Editor/EditorGui.h"
#include "Support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
    class KeepTestsApart : public ::testing::EmptyTestEventListener
    {
        void OnTestStart(const ::testing::TestInfo&) override { TestGlobals::UseScratchFiles(); }
        void OnTestEnd(const ::testing::TestInfo&) override
        {
            TestGlobals::Restore();
            TestGlobals::DropScratchFiles();
        }
    };
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    // Test programs run side by side in one folder: none reads or writes the GUI's
    // settings file there.
    EditorGui::settingsFile = nullptr;
    TestGlobals::Snapshot();
    ::testing::UnitTest::GetInstance()->listeners().Append(new KeepTestsApart);
    return RUN_ALL_TESTS();
}
