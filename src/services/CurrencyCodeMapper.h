#pragma once
#include <map>
#include <string>

namespace engine {
class LocaleData;
}

namespace Scripts::Shop {

// Currency symbols for the store's currency codes, from the platform's locale data: the first
// region met for a code gives its symbol.
class CurrencyCodeMapper {
public:
    // Installed by the platform before the first lookup; not owned.
    static void InstallLocaleData(const engine::LocaleData* data);

    // The symbol of an ISO 4217 code; a code no region uses comes back as it is, so a price
    // still says what it is in.
    [[nodiscard]] static std::string GetSymbol(const std::string& code);

    [[nodiscard]] static const std::map<std::string, std::string>& SymbolsByCode();

private:
    [[nodiscard]] static std::map<std::string, std::string> Build();
};

}  // namespace Scripts::Shop
