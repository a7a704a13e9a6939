/*
 * Turns a handful of public fields into a save file and starts a simulation from it. A test sets
 * the fields and calls Launch, which writes Json's text into the directory, builds the Simulation
 * over that directory and runs one frame. The file is written before the Simulation exists, so
 * changing a field after Launch has no effect on the running game.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/balance/Simulation.h"

// A small save for the balance run's tests, written where a Simulation launches from: the
// tutorial done, no time away, and the buildings, fleet and cards a case needs.
struct BalanceSave {
    struct Owned {
        int kind;
        int level;
        int fightSlot = 0;
        int port = 0;  // 0: in the inventory
    };
    struct Cards {
        int kind;
        int count;
    };

    // The saved timestamp, the buy and port times and the simulation's start all use this one
    // value, so no time lies between the save and the launch.
    std::int64_t now = 1798761600;
    int fight = 1;
    int munition = 10;
    std::vector<const char*> buildings{"Fight"};  // bought
    std::vector<int> ports{1};
    std::vector<Owned> fleet;
    std::vector<Cards> cards;  // kinds found, with their cards

    void WriteInto(const std::filesystem::path& dir) const {
        std::filesystem::create_directories(dir);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // Launch goes on to build the Simulation.
        std::ofstream(dir / "SaveFile.json") << Json();
    }

    // The game launched from this save in `dir`, one frame in.
    [[nodiscard]] std::unique_ptr<platform::Simulation> Launch(const std::filesystem::path& dir) const {
        WriteInto(dir);
        platform::AppOptions o;
        o.assetDir = BRONTAVO_ASSET_DIR;
        auto simulation = std::make_unique<platform::Simulation>(o, dir, static_cast<double>(now));
        simulation->Frame();
        return simulation;
    }

    [[nodiscard]] std::string Json() const {
        std::string j = "{";
        j += Entry("value_Credits", "string", "\"0E+0\"") + "," +
             Entry("value_Munition", "string", "\"" + std::to_string(munition) + "\"") + "," +
             Entry("fightManager", "int", std::to_string(fight)) + "," +
             Entry("tutorial", "int", "12") + "," + Entry("lastTimestamp", "int", std::to_string(now)) + ",";
        for (const char* b : buildings)
            j += Entry(std::string("building_") + b, "boolMap", R"({"canBuy": true, "bought": true})") + ",";
        std::string list;
        for (int p : ports) list += (list.empty() ? "" : ",") + std::to_string(p);
        j += Entry("portController", "intArray", "[" + list + "]") + ",";
        for (const Cards& c : cards)
            j += Entry("ship_" + std::to_string(c.kind), "intMap",
                       R"({"found": 1, "shipCardsCount": )" + std::to_string(c.count) + "}") + ",";
        std::string ships;
        for (const Owned& s : fleet) {
            ships += ships.empty() ? "" : ",";
            ships += R"({"ship": )" + std::to_string(s.kind) + R"(, "buyTime": )" + std::to_string(now) +
                     R"(, "level": )" + std::to_string(s.level) + R"(, "fightSlot": )" + std::to_string(s.fightSlot);
            // A ship in the inventory is written without the port keys, not with port 0.
            if (s.port > 0)
                ships += R"(, "portTime": )" + std::to_string(now) + R"(, "port": )" + std::to_string(s.port) +
                         R"(, "lastMapUpdate": 0)";
            ships += "}";
        }
        // The last entry, and the one without a comma after it. Another entry has to go above this
        // line.
        j += Entry("shipUserController", "intMapArray", "[" + ships + "]");
        return j + "}";
    }

private:
    // The value goes in as raw JSON with no escaping, so a string must bring its own quotes, as
    // the credits do. Key tutorial, type int and value 12 give "tutorial": {"type": "int",
    // "value": 12}.
    static std::string Entry(const std::string& key, const std::string& type, const std::string& value) {
        return "\"" + key + R"(": {"type": ")" + type + R"(", "value": )" + value + "}";
    }
};
