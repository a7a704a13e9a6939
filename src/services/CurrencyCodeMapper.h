#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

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
    // Whether the game's font draws a character; installed by the platform. A symbol with a
    // character it cannot draw would show as an empty box: the next region's symbol for the code
    // is tried, and the code itself is the last resort. Unset: every character counts as drawn.
    using GlyphCheck = std::function<bool(char32_t)>;
    static void InstallGlyphCheck(GlyphCheck check);

    // Full-width forms (U+FF01..U+FF5E, U+FFE0..U+FFE6; ICU gives the yen as U+FFE5) as their
    // ordinary characters: the same sign, in the width of the price's digits.
    [[nodiscard]] static std::string NormalWidth(std::string_view utf8);

    // The symbol of an ISO 4217 code; a code no region uses comes back as it is, so a price
    // still says what it is in.
    [[nodiscard]] static std::string GetSymbol(const std::string& code);

    [[nodiscard]] static const std::map<std::string, std::string>& SymbolsByCode();

private:
    [[nodiscard]] static std::map<std::string, std::string> Build();
};

}  // namespace Scripts::Shop
