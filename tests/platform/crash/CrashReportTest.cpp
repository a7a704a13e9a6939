#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "../ChildGame.h"
#include "../../CaseName.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/headless/ScriptRunner.h"
#include "scene/Game.h"

namespace brontavo::test {
namespace {

namespace fs = std::filesystem;
using platform::ScriptRunner;

// Throws out of its first frame, as a bug in the game would: from the game's own code, or from
// inside the standard library.
class Thrower : public engine::Component {
public:
    bool fromLibrary = false;
    void Update() override {
        engine::Log::Info("probe: the last line before the fault");
        if (fromLibrary) (void)std::vector<int>{}.at(3);
        throw std::runtime_error("probe: thrown inside a frame");
    }
};

struct Fault {
    const char* name;
    bool fromLibrary;
    const char* what;
    const char* traceSource;
    const char* traceHolds;  // a frame the trace must name
};
const Fault kFaults[] = {
    {"GameCode", false, "std::runtime_error: probe: thrown inside a frame", "(where it was thrown)",
     "Thrower::Update"},
    {"Library", true,
     "std::out_of_range: vector::_M_range_check: __n (which is 3) >= this->size() (which is 0)",
     "(where it was caught; it was thrown inside a library)",
     "ScriptRunner::Play"},
};

class ThrownFrame : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir = fs::temp_directory_path() / ("brontavo-crash-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(BRONTAVO_TEST_DIR) / "e2e" / "lostfight.save.json", dir / "SaveFile.json");
    }
    void TearDown() override {
        runner.reset();
        fs::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    std::vector<fs::path> Reports() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("crash-", 0) == 0) found.push_back(e.path());
        return found;
    }

    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    std::ostringstream out;
    fs::path dir;
    std::unique_ptr<ScriptRunner> runner;
};

// The game stops at the fault: the report holds what happened, the build, the log's last lines
// and the stack; the crash screen says where it is; the script may still look, and a quit after
// it saves nothing: the save on disk is the one the game started from, its backup untouched.
TEST_P(ThrownFrame, WritesAReportShowsItAndSavesNothing) {
    const std::string before = Slurp(dir / "SaveFile.json");
    runner = std::make_unique<ScriptRunner>(
        [this] { return std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, dir}); }, clock, out);
    runner->game().scene().CreateObject("Thrower").AddComponent<Thrower>().fromLibrary = GetParam().fromLibrary;
    std::istringstream script("wait 1\nexpect CrashScreen visible\nprint value Credits\nquit\nwait 60\n");
    const ScriptRunner::Result result = runner->Run(script);

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const fs::path report = reports.front();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "line 1: the game stopped on an error (" + std::string(GetParam().what) +
                                 "); nothing was saved after it; the crash report is " + report.string());
    EXPECT_TRUE(runner->faulted());
    EXPECT_NE(out.str().find("Credits = "), std::string::npos) << "the script could still look: " << out.str();
    const auto* shown = runner->game().scene().Find("CrashScreen/Panel/TxtReport")->GetComponent<engine::Text>();
    EXPECT_NE(shown->text.find(report.string()), std::string::npos) << shown->text;

    const std::string text = Slurp(report);
    for (const std::string& part :
         {std::string("Brontavo crash report\nWhat happened: ") + GetParam().what + "\n", std::string("\nBuild: brontavo "),
          "\nSave folder: " + dir.string() + "\n", std::string("\nLast log lines:\n"),
          std::string("probe: the last line before the fault\n"), std::string("\nStack trace ") + GetParam().traceSource,
          std::string(GetParam().traceHolds)})
        EXPECT_NE(text.find(part), std::string::npos) << "no '" << part << "' in\n" << text;

    EXPECT_EQ(Slurp(dir / "SaveFile.json"), before);
    EXPECT_FALSE(fs::exists(dir / "SaveFile.json.bak"));
    runner.reset();  // the game's teardown writes nothing either
    EXPECT_EQ(Slurp(dir / "SaveFile.json"), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, ThrownFrame, ::testing::ValuesIn(kFaults), CaseName{});

}  // namespace
}  // namespace brontavo::test
