/*
 * Turns a store's currency code into the sign printed beside a price. The first lookup walks the
 * installed regions, rewrites each symbol in normal width, drops those the font cannot draw and
 * keeps the rest as a table that later lookups read. Installing other locale data or another glyph
 * check marks that table stale, so the next lookup builds it again. One mutex covers both installs
 * and the build.
 */
#include "services/CurrencyCodeMapper.h"

#include <mutex>
#include <vector>

#include "engine/services/LocaleData.h"

namespace Scripts::Shop {
namespace {
const engine::LocaleData* installedData = nullptr;
CurrencyCodeMapper::GlyphCheck glyphCheck;
std::map<std::string, std::string> table;
bool built = false;
// Guards the four variables above. It is held through the whole build, glyph check included, and
// is not recursive, so a glyph check must not look up a symbol itself.
std::mutex lock;

// Decodes UTF-8 one character at a time; a malformed byte reads as U+FFFD and is skipped over.
std::vector<char32_t> Characters(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, leaving 0x1F, 0x0F or 0x07 for one,
        // two or three continuation bytes. EF BF A5 starts as 0xF, grows to 0x3FF and ends as
        // U+FFE5.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t NormalWidthOf(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
    // Indexed by the distance from U+FFE0, so the order matters: U+FFE5 takes entry 5, U+00A5.
    static constexpr char32_t kSigns[] = {0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5, 0x20A9};
    if (c >= 0xFFE0 && c <= 0xFFE6) return kSigns[c - 0xFFE0];
    return c;
}

bool Drawable(const std::string& symbol) {
    if (symbol.empty()) return false;
    if (!glyphCheck) return true;
    for (char32_t c : Characters(symbol))
        if (!glyphCheck(c)) return false;
    return true;
}

}  // namespace

void CurrencyCodeMapper::InstallLocaleData(const engine::LocaleData* data) {
    std::lock_guard<std::mutex> guard(lock);
    installedData = data;
    // Another platform's data makes another table.
    built = false;
}

std::string CurrencyCodeMapper::NormalWidth(std::string_view utf8) {
    std::string out;
    for (char32_t c : Characters(utf8)) Append(out, NormalWidthOf(c));
    return out;
}

void CurrencyCodeMapper::InstallGlyphCheck(GlyphCheck check) {
    std::lock_guard<std::mutex> guard(lock);
    glyphCheck = std::move(check);
    built = false;
}

std::map<std::string, std::string> CurrencyCodeMapper::Build() {
    std::map<std::string, std::string> symbols;
    // The empty table still counts as built, so lookups return the bare code until data is
    // installed.
    if (!installedData) return symbols;
    for (const auto& region : installedData->SpecificCultureRegions()) {
        // A code is entered only with a usable symbol, so a rejected one leaves it open for a
        // later region.
        if (region.isoCurrencyCode.empty() || symbols.count(region.isoCurrencyCode)) continue;
        const std::string symbol = NormalWidth(region.currencySymbol);
        if (Drawable(symbol)) symbols.emplace(region.isoCurrencyCode, symbol);
    }
    return symbols;
}

const std::map<std::string, std::string>& CurrencyCodeMapper::SymbolsByCode() {
    std::lock_guard<std::mutex> guard(lock);
    if (!built) {
        table = Build();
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
