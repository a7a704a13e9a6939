// Writes the saves of bench/idle_cpu.sh into the directory given:
//   brontavo_late_save DIR            the late game of the benchmarks (every dock holding a ship,
//                                     all of them sailing)
//   brontavo_late_save --fight DIR    the same game with the Fight and Dock buildings bought and
//                                     the campaign at a fight of five ships against five that its
//                                     fleet wins in some twenty seconds
//   brontavo_late_save --fight-number that fight's number
//   brontavo_late_save --stamp DIR    marks the save in DIR as saved now, so a launch shows the
//                                     map and not the welcome back
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "LateGame.h"
#include "engine/Log.h"

namespace {

constexpr int kFight = 25;

nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

void Write(const std::filesystem::path& file, const nlohmann::json& save) {
    std::ofstream(file) << save.dump();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--fight-number") {
        std::printf("%d\n", kFight);
        return 0;
    }
    const bool option = mode == "--fight" || mode == "--stamp";
    if (argc != (option ? 3 : 2)) {
        std::fprintf(stderr, "usage: brontavo_late_save [--fight | --stamp] DIR | --fight-number\n");
        return 1;
    }
    const std::filesystem::path dir = argv[argc - 1], file = dir / "SaveFile.json";
    engine::Log::SetEcho(false);
    try {
        if (mode != "--stamp") bench::WriteLateGameTo(dir);
        nlohmann::json save = Read(file);
        if (mode == "--fight") {
            for (const char* building : {"building_Fight", "building_Dock"})
                save[building] = {{"type", "boolMap"}, {"value", {{"canBuy", true}, {"bought", true}}}};
            save["tutorial"] = {{"type", "int"}, {"value", 12}};
            save["fightManager"] = {{"type", "int"}, {"value", kFight}};
            save["value_Munition"] = {{"type", "string"}, {"value", "1e+1"}};
        }
        for (const char* key : {"lastTimestamp", "highestTimestamp"})
            if (save.contains(key)) save[key]["value"] = static_cast<long long>(std::time(nullptr));
        Write(file, save);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brontavo_late_save: %s: %s\n", file.string().c_str(), e.what());
        return 1;
    }
    return 0;
}
