/*
 * Checks which font files the game's texts are drawn with. The first test asks the system's own
 * fonts; the second sets up small fontconfig configurations to see what is chosen when the family,
 * its bold or a character is absent. FontConfiguration redirects fontconfig through an environment
 * variable for as long as it lives, so a search has to run within its lifetime, and two of them
 * must not overlap.
 */
#include "platform/sdl/FontFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The build installs DejaVu (fonts-dejavu-core): the texts are drawn in it, as the reference
// pictures are.
TEST(FontFileTest, TheSystemsDejaVuSansDrawsTheTexts) {
    EXPECT_EQ(fs::path(FontFile(false)).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(fs::path(FontFile(true)).filename(), "DejaVuSans-Bold.ttf");
}

// A font configuration of its own, with only the fonts a case copies in; it may take the euro
// sign out of DejaVu Sans as the fonts are scanned, to stand for a font that lacks a character.
class FontConfiguration {
public:
    FontConfiguration(const std::vector<std::string>& fonts, bool sansWithoutEuro)
        : dir_(fs::temp_directory_path() / ("brontavo-fonts-" + std::to_string(::getpid()))) {
        // Looked up before FONTCONFIG_FILE is set, while the system's fonts can still be found;
        // they are the source of the copies.
        const fs::path system = fs::path(FontFile(false)).parent_path();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "fonts");
        for (const auto& font : fonts) fs::copy_file(system / font, dir_ / "fonts" / font);
        std::ofstream conf(dir_ / "fonts.conf");
        // The cache lies in the same folder, so scans made here stay apart from the user's cache
        // and go when the folder does.
        conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << (dir_ / "fonts").string() << "</dir>\n"
             << "  <cachedir>" << (dir_ / "cache").string() << "</cachedir>\n";
        // 0x20AC is the euro sign. The rule matches the family DejaVu Sans alone, so DejaVu Sans
        // Mono keeps the character.
        if (sansWithoutEuro)
            conf << "  <match target=\"scan\"><test name=\"family\"><string>DejaVu Sans</string></test>"
                    "<edit name=\"charset\" mode=\"assign\"><minus><name>charset</name>"
                    "<charset><int>0x20AC</int></charset></minus></edit></match>\n";
        conf << "</fontconfig>\n";
        // Closed first, so that the whole text is on disk before fontconfig is pointed at it.
        conf.close();
        setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
    }
    ~FontConfiguration() {
        unsetenv("FONTCONFIG_FILE");
        fs::remove_all(dir_);
    }
    // A font from outside this folder would give a path that climbs out of it and match no
    // expected name. Nothing found stays an empty string.
    [[nodiscard]] std::string Name(const std::string& found) const {
        return found.empty() ? "" : fs::path(found).lexically_relative(dir_ / "fonts").string();
    }

private:
    fs::path dir_;
};

TEST(FontFileTest, TheFamilyFirstElseAFontWithEveryCharacterOfTheGame) {
    // In the third case the bold is the regular Mono file too: both DejaVu Sans files lack the
    // sign, and no bold Mono was copied in.
    const struct {
        const char* name;
        std::vector<std::string> fonts;
        bool sansWithoutEuro;
        std::string regular, bold;
    } cases[] = {
        {"the family, with its bold",
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"}, false, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
        {"no such family: the font put in its place",
         {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"}, false, "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"},
        {"the family lacks the euro sign: a font that has it",
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"}, true, "DejaVuSansMono.ttf", "DejaVuSansMono.ttf"},
        {"no font at all", {}, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to stay alive until the search is done, since its destructor removes the fonts.
        const FontConfiguration configuration(c.fonts, c.sansWithoutEuro);
        const FontFiles found = FindFontFiles();
        EXPECT_EQ(configuration.Name(found.regular), c.regular);
        EXPECT_EQ(configuration.Name(found.bold), c.bold);
    }
}

}  // namespace
}  // namespace platform
