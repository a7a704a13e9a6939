#include "persistence/SaveTable.h"

#include <string>

#include "bonus/MunitionController.h"
#include "bonus/VideoController.h"
#include "persistence/SaveController.h"
#include "persistence/SaveSections.h"
#include "ports/PortController.h"
#include "services/PaymentController.h"
#include "services/NotificationController.h"

namespace Scripts::Controller {

// The save file's layout and the load order in one place. The load walks the rows top to bottom
// (docks before ships, so each ship docks again; offline earnings once both are in; the tutorial
// last); the writer orders the entries by savePosition, which fixes the file as it has always
// been. Keep both when adding a row: take the next free savePosition.
const std::vector<SaveEntry>& SaveTable() {
    using S = SaveController;
    using Made = std::optional<SaveSection>;
    static const std::vector<SaveEntry> table = {
        {"value_", 1, [](std::string k, S& s) -> Made { return SaveSections::Values(k, s.values); }},
        {"bool_", 2, [](std::string k, S& s) -> Made { return SaveSections::BoolValues(k, s.boolValues); }},
        {"building_", 3, [](std::string k, S& s) -> Made { return SaveSections::Buildings(k, s.buildings); }, true},
        {"ship_", 4,
         [](std::string k, S& s) -> Made {
             if (!s.shipController) return std::nullopt;
             return SaveSections::ShipDefinitions(k, *s.shipController);
         },
         true},
        // The campaign progress, read before the docks and the fleet as it always was.
        {"fightManager", 9,
         [](std::string k, S& s) -> Made {
             if (!s.fightManager) return std::nullopt;
             return SaveSections::FightProgress(k, *s.fightManager);
         },
         true},
        {"lastTimestamp", 10,
         [](std::string k, S& s) -> Made { return SaveSections::LastTimestamp(k, s.lastSeen()); }},
        {"portController", 5,
         [](std::string k, S& s) -> Made {
             if (!s.portController) return std::nullopt;
             return SaveSections::Component(k, s.portController);
         }},
        {"shipUserController", 6,
         [](std::string k, S& s) -> Made {
             if (!s.shipUserController || !s.shipController) return std::nullopt;
             return SaveSections::Fleet(k, *s.shipUserController, *s.shipController);
         }},
        {"munitionController", 11,
         [](std::string k, S& s) -> Made {
             if (!s.munitionController) return std::nullopt;
             return SaveSections::Munition(k, *s.munitionController);
         }},
        // Before the offline earnings, which pay the boosted part of the time away twice.
        {"moneyBoost", 7,
         [](std::string k, S& s) -> Made {
             if (!s.moneyBoost) return std::nullopt;
             return SaveSections::MoneyBoost(k, *s.moneyBoost);
         }},
        {"videoController", 8,
         [](std::string k, S& s) -> Made {
             if (!s.videoController) return std::nullopt;
             return SaveSections::Component(k, s.videoController);
         },
         true},
        // Pays the time away from the timestamp read above; it has no key of its own.
        {"offlineEarnings", 0,
         [](std::string, S& s) -> Made {
             if (!s.welcomeBackController) return std::nullopt;
             return SaveSections::OfflineEarnings(*s.welcomeBackController);
         }},
        {"tutorial", 12, [](std::string k, S& s) -> Made { return SaveSections::Tutorial(k, s.mapBuildings); }},
        // A key added to the game's first save format, which had none for it: a phone keeps its
        // scheduled notifications itself, the desktop's service forgets them when the game ends.
        {"notifications", 13, [](std::string k, S& s) -> Made {
             if (!s.notificationController) return std::nullopt;
             return SaveSections::Component(k, s.notificationController);
         }},
        // Mend, outside the game's first key table: the identifiers of the store payments already
        // paid, so a payment the store delivers again is never paid twice. Loaded last, it is
        // also what lets the payment controller take up payments that arrived before the load.
        {"paidTransactions", 14,
         [](std::string k, S& s) -> Made {
             if (!s.paymentController) return std::nullopt;
             return SaveSections::Component(k, s.paymentController);
         }},
    };
    return table;
}

std::vector<SaveSection> SaveTableSections(SaveController& save) {
    std::vector<SaveSection> sections;
    for (const SaveEntry& entry : SaveTable()) {
        std::optional<SaveSection> section = entry.make(std::string(entry.key), save);
        if (!section) continue;
        section->name = std::string(entry.key);
        section->savePosition = entry.savePosition;
        section->keepsWhatTheGameHolds = entry.keepsWhatTheGameHolds;
        sections.push_back(std::move(*section));
    }
    return sections;
}

}  // namespace Scripts::Controller
