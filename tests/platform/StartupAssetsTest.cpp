// A fault in the assets or layouts stops start-up with a message naming the file and field,
// before the save is touched: the player's save stays exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "ChildGame.h"

namespace brontavo::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The file is read and parsed whole before the output stream opens and truncates it, so an edit
// that throws leaves the file as it was.
void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
    json data = json::parse(Slurp(file));
    edit(data);
    std::ofstream(file) << data.dump(1);
}

// One way to spoil a copy of the assets: apply gets the root of the copy, and file and problem are
// two pieces of text that must both appear on stderr.
struct Breakage {
    const char* name;
    std::function<void(const fs::path& assets)> apply;
    const char* file;     // named in the message
    const char* problem;  // and what is wrong there
};

const Breakage kBreakages[] = {
    {"MissingStarterShip", [](const fs::path& a) { fs::remove(a / "Ships" / "Ship_1.json"); },
     "Ships/Ship_1.json", "missing: the tutorial hands this ship kind out as the starter ship"},
    {"UnknownComponentInATemplate",
     [](const fs::path& a) {
         // The non-const operator[] of the JSON library adds a key that is absent instead of
         // failing, so these paths must follow the real shape of the layout or the edit lands
         // beside what it should break.
         EditJson(a / "layouts" / "StartMap.json", [](json& d) {
             d["templates"]["ShipMap"]["children"][0]["components"][0]["type"] = "Sail";
         });
     },
     "StartMap.json", "field 'type': unknown component type 'Sail'"},
    {"ReferenceToNothingInATemplate",
     [](const fs::path& a) {
         EditJson(a / "layouts" / "StartMap.json",
                  [](json& d) { d["templates"]["ShipMap"]["components"][2]["particleSystem"] = "NoWake"; });
     },
     "StartMap.json", "field 'particleSystem': no object at path 'NoWake'"},
};

// GoogleTest finds this by argument-dependent lookup and prints a parameter by its name instead of
// as raw bytes.
void PrintTo(const Breakage& b, std::ostream* out) {
    *out << b.name;
}

class BrokenAssets : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenAssets, StopStartUpAndLeaveTheSaveAsItIs) {
    // The process id and the case name keep cases run side by side out of each other's folders.
    const fs::path work =
        fs::temp_directory_path() / ("brontavo-assets-" + std::to_string(::getpid()) + GetParam().name);
    fs::remove_all(work);
    fs::create_directories(work / "save");
    fs::copy(BRONTAVO_ASSET_DIR, work / "assets", fs::copy_options::recursive);
    GetParam().apply(work / "assets");
    const fs::path prepared = fs::path(BRONTAVO_TEST_DIR) / "e2e" / "welcomeback.save.json";
    fs::copy_file(prepared, work / "save" / "SaveFile.json");
    // If start-up got past the fault, the script would quit the game after a short wait instead of
    // leaving the test hanging.
    std::ofstream(work / "play.script") << "wait 1\nquit\n";

    ChildGame game({"--headless", "--script", (work / "play.script").string(), "--save-dir",
                    (work / "save").string(), "--assets", (work / "assets").string(), "--now", "1767225600"},
                   work / "stderr.txt");
    game.Drain();
    const int status = game.Wait();
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first and a
    // crash fails the check too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    const std::string err = Slurp(work / "stderr.txt");
    EXPECT_NE(err.find(GetParam().file), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().problem), std::string::npos) << err;
    EXPECT_EQ(err.find("could not be read"), std::string::npos) << "the save is not blamed: " << err;
    std::vector<std::string> files;
    // Beside the save only the lock file the run held (it holds nothing) and the game's log.
    for (const auto& e : fs::directory_iterator(work / "save")) files.push_back(e.path().filename().string());
    // A directory is listed in no set order. Sorting by byte puts the capital S ahead of the
    // lower-case names.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"SaveFile.json", "brontavo.lock", "brontavo.log"}));
    EXPECT_EQ(Slurp(work / "save" / "SaveFile.json"), Slurp(prepared));
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenAssets, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brontavo::test
