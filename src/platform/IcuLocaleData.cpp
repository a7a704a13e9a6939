/*
 * Lists region currencies from ICU's locale data. For each available locale the loop reads the
 * country, then the currency code, then the symbol, and skips the locale when either of the first
 * two is missing. ICU reports failure through a status, which the helpers turn into an empty
 * string.
 */
#include "platform/IcuLocaleData.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

namespace platform {
namespace {

std::string Utf8(const UChar* text, int32_t length) {
    char out[64];
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out, sizeof out, &written, text, length, &status);
    // A result that exactly fills the buffer has no room for a terminator and is refused too, so
    // the longest text returned is 63 bytes.
    if (U_FAILURE(status) || written >= static_cast<int32_t>(sizeof out)) return {};
    return std::string(out, static_cast<std::size_t>(written));
}

// The currency a locale's region uses today; empty for a region without one (a continent).
std::string CurrencyOf(const char* locale, UChar (&code)[4]) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucurr_forLocale(locale, code, 4, &status);
    if (U_FAILURE(status) || length != 3) return {};
    return Utf8(code, 3);
}

std::string SymbolOf(const UChar (&code)[4], const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoice = false;
    int32_t length = 0;
    const UChar* symbol = ucurr_getName(code, locale, UCURR_SYMBOL_NAME, &isChoice, &length, &status);
    if (U_FAILURE(status) || !symbol) return {};
    return Utf8(symbol, length);
}

}  // namespace

std::vector<engine::RegionCurrency> IcuLocaleData::SpecificCultureRegions() const {
    std::vector<engine::RegionCurrency> regions;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* locale = uloc_getAvailable(i);
        char country[ULOC_COUNTRY_CAPACITY] = {};
        UErrorCode status = U_ZERO_ERROR;
        uloc_getCountry(locale, country, sizeof country, &status);
        if (U_FAILURE(status) || country[0] == '\0') continue;
        UChar code[4] = {};
        // Also fills `code` in UTF-16, which SymbolOf needs below, so this call must come first.
        std::string currency = CurrencyOf(locale, code);
        if (currency.empty()) continue;
        // A symbol that cannot be read is left empty; the region is still listed.
        regions.push_back({locale, std::move(currency), SymbolOf(code, locale)});
    }
    return regions;
}

}  // namespace platform
