/*
 * Turns currency codes into symbols through a table built on the first lookup and kept until
 * locale data is installed again. One mutex guards the data pointer, the table and the built flag.
 */
#include "services/CurrencyCodeMapper.h"

#include <mutex>

#include "engine/services/LocaleData.h"

namespace Scripts::Shop {
namespace {
const engine::LocaleData* installedData = nullptr;
std::map<std::string, std::string> table;
bool built = false;
std::mutex lock;
}  // namespace

void CurrencyCodeMapper::InstallLocaleData(const engine::LocaleData* data) {
    std::lock_guard<std::mutex> guard(lock);
    installedData = data;
    // Another platform's data makes another table.
    built = false;
}

// Runs under the lock that SymbolsByCode holds, since it reads the shared data pointer.
std::map<std::string, std::string> CurrencyCodeMapper::Build() {
    std::map<std::string, std::string> symbols;
    if (!installedData) return symbols;
    for (const auto& region : installedData->SpecificCultureRegions())
        if (!region.isoCurrencyCode.empty())
            symbols.try_emplace(region.isoCurrencyCode, region.currencySymbol);
    return symbols;
}

const std::map<std::string, std::string>& CurrencyCodeMapper::SymbolsByCode() {
    std::lock_guard<std::mutex> guard(lock);
    if (!built) {
        table = Build();
        // Set even when there was no data: the empty table then stays until InstallLocaleData
        // clears the flag.
        built = true;
    }
    return table;
}

std::string CurrencyCodeMapper::GetSymbol(const std::string& code) {
    const auto& symbols = SymbolsByCode();
    auto it = symbols.find(code);
    return it == symbols.end() || it->second.empty() ? code : it->second;
}

}  // namespace Scripts::Shop
