// The texture folder's path parts and the filtered directory listing.
#include "Platform/System/FileListing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
    // A folder tree in /tmp, listed through a backslash-spelt relative path as the
    // editor lists ".\Resources\Textures\".
    class TextureTree : public ::testing::Test
    {
    protected:
        // Makes a unique folder and enters it, because the tests list relative paths. The old
        // working directory is recorded before the change so that TearDown can go back to it.
        void SetUp() override
        {
            // mkdtemp writes the unique name over the six X characters, so the pattern has to be a
            // writable array and not a pointer to a literal.
            char pattern[] = "/tmp/plim-listing-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            root = pattern;
            home = fs::current_path();
            fs::current_path(root);
            for (const char* file : {"Textures/b.png", "Textures/A.png", "Textures/notes.txt", "Textures/old.png.bak",
                                     "Textures/Menu/Cursor.png", "Textures/Menu/Deep/Icon.png",
                                     "Textures/.hidden.png", "Textures/.cache/Secret.png", "Textures/Sheets.png/x.txt"})
                Touch(file);
            // Touch leaves a file in whatever folder it makes, so an empty folder has to be
            // created on its own.
            fs::create_directories("Textures/Empty");
        }
        void TearDown() override
        {
            // The working directory belongs to the whole process, so it is restored before the
            // tree is removed; otherwise later tests would run from a deleted folder.
            fs::current_path(home);
            fs::remove_all(root);
        }
        // A file stream does not create folders, so the parents are made first. That is also how
        // "Textures/Sheets.png/x.txt" gives a folder named like a picture.
        static void Touch(const fs::path& path)
        {
            fs::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        }

        std::vector<std::string> List(const std::string& dir, const std::string& pattern, bool recursive)
        {
            std::vector<std::string> list;
            ListFiles(dir, list, pattern, recursive);
            return list;
        }

        fs::path root;
        fs::path home;
    };
}

TEST(FilePathPartsTest, SplitsTheTextureFolderPath)
{
    FilePathParts parts;
    parts.Set();
    // Set() without arguments gives the texture folder followed by a lone dot. The dot becomes the
    // extension, the file name stays empty and the directory keeps its closing backslash.
    EXPECT_EQ(parts.fullPath, ".\\Resources\\Textures\\.");
    EXPECT_EQ(parts.directory, ".\\Resources\\Textures\\");
    EXPECT_EQ(parts.extension, ".");
    EXPECT_EQ(parts.fileName, "");
    EXPECT_EQ(AppendBackslash(".\\Resources"), ".\\Resources\\");
}

TEST_F(TextureTree, RecursivePatternListingKeepsEveryPathContainingThePattern)
{
    // The whole path is matched: "old.png.bak" and a file inside "Sheets.png" count too.
    // Folders are entered, not listed; hidden files and folders are skipped.
    EXPECT_EQ(List(".\\Textures\\", "*.png", true),
              (std::vector<std::string>{".\\Textures\\A.png", ".\\Textures\\b.png",
                                        ".\\Textures\\Menu\\Cursor.png", ".\\Textures\\Menu\\Deep\\Icon.png",
                                        ".\\Textures\\old.png.bak", ".\\Textures\\Sheets.png\\x.txt"}));
}

TEST_F(TextureTree, PatternsThatMatchEverything)
{
    for (const char* pattern : {"", "*", "*.*"})
        EXPECT_EQ(List(".\\Textures\\Menu\\", pattern, true),
                  (std::vector<std::string>{".\\Textures\\Menu\\Cursor.png", ".\\Textures\\Menu\\Deep\\Icon.png"}))
            << pattern;
}

TEST_F(TextureTree, FlatListingTreatsFoldersLikeFiles)
{
    // "Sheets.png" is listed because its own name matches, and "x.txt" inside it is not reached.
    // "Menu" does not match and drops out.
    EXPECT_EQ(List(".\\Textures\\", "*.png", false),
              (std::vector<std::string>{".\\Textures\\A.png", ".\\Textures\\b.png", ".\\Textures\\old.png.bak",
                                        ".\\Textures\\Sheets.png"}));
    // The order ignores case: "b.png" comes before "Empty", where a plain byte order would put the
    // capitals first.
    EXPECT_EQ(List(".\\Textures\\", "", false),
              (std::vector<std::string>{".\\Textures\\A.png", ".\\Textures\\b.png", ".\\Textures\\Empty",
                                        ".\\Textures\\Menu", ".\\Textures\\notes.txt", ".\\Textures\\old.png.bak",
                                        ".\\Textures\\Sheets.png"}));
}

TEST_F(TextureTree, EmptyOrMissingFolderAppendsNothing)
{
    // Starting with an entry tells appending apart from clearing or replacing the list.
    std::vector<std::string> list{"kept"};
    ListFiles(".\\Textures\\Empty\\", list, "", true);
    ListFiles(".\\Nowhere\\", list, "*.png", true);
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}
