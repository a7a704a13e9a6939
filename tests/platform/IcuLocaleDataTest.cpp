/*
 * Checks the currency signs the shop shows when ICU supplies the locale data, and that the game's
 * own fonts can draw them. A test installs a data source, and where needed a glyph check, into the
 * mapper through static calls, then asks for symbols by currency code. Those settings outlast a
 * single test, so the shared fixture takes them out again afterwards. The last test looks at the
 * ICU region list by itself.
 */
#include <gtest/gtest.h>

#include "../CaseName.h"
#include "platform/IcuLocaleData.h"
#include "platform/sdl/TextCache.h"
#include "services/CurrencyCodeMapper.h"

namespace {

using Scripts::Shop::CurrencyCodeMapper;

class CurrencyCodeMapperTest : public ::testing::Test {
protected:
    // Hands over an address, so the tests keep their ICU object in a local that lives through all
    // their lookups.
    void Use(const engine::LocaleData& data) { CurrencyCodeMapper::InstallLocaleData(&data); }
    void TearDown() override {
        // Null takes the installed source out. Without this the mapper would go into the next test
        // still pointing at a local that is gone.
        CurrencyCodeMapper::InstallLocaleData(nullptr);
        CurrencyCodeMapper::InstallGlyphCheck(nullptr);
    }
};

struct SymbolCase {
    const char* name;
    const char* code;
    const char* symbol;
};
using brontavo::test::operator<<;

// The parameter is added through WithParamInterface because the base fixture is an ordinary one,
// shared with tests that take no parameter.
class IcuSymbols : public CurrencyCodeMapperTest, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(IcuSymbols, FromIcusLocaleOrder) {
    platform::IcuLocaleData icu;
    Use(icu);
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol(GetParam().code), GetParam().symbol);
}

// Codes without a sign, whether real or made up, must come back as they were given.
INSTANTIATE_TEST_SUITE_P(CurrencyCodeMapper, IcuSymbols,
                         ::testing::Values(SymbolCase{"euro", "EUR", "€"}, SymbolCase{"dollar", "USD", "$"},
                                           SymbolCase{"pound", "GBP", "£"},
                                           // The test currency: no region uses it.
                                           SymbolCase{"a code no region uses", "XTS", "XTS"},
                                           SymbolCase{"not a code at all", "ABCD", "ABCD"}),
                         brontavo::test::CaseName{});

// ICU names the yen U+FFE5 (full width), which the game's fonts lack: it shows as U+00A5.
class IcuGlyphs : public CurrencyCodeMapperTest {};

TEST_F(IcuGlyphs, FullWidthSignsShowAsTheirOrdinaryForms) {
    EXPECT_EQ(CurrencyCodeMapper::NormalWidth("\uFFE5"), "\u00A5");
    // Several signs in one string are each replaced, and the full-width dollar becomes plain
    // ASCII. The next line shows that ordinary characters pass through unchanged.
    EXPECT_EQ(CurrencyCodeMapper::NormalWidth("\uFFE1\uFFE6\uFF04"), "\u00A3\u20A9$");
    EXPECT_EQ(CurrencyCodeMapper::NormalWidth("US$ \u20AC"), "US$ \u20AC");
    platform::IcuLocaleData icu;
    Use(icu);
    CurrencyCodeMapper::InstallGlyphCheck(&platform::TextCache::FontsDraw);
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("JPY"), "\u00A5");
}

// Every sign the shop can name is drawn by the game's fonts; a code whose every sign has a
// character the fonts lack is shown as its code.
TEST_F(IcuGlyphs, EverySymbolIsDrawnByTheFonts) {
    platform::IcuLocaleData icu;
    Use(icu);
    CurrencyCodeMapper::InstallGlyphCheck(&platform::TextCache::FontsDraw);
    const auto& symbols = CurrencyCodeMapper::SymbolsByCode();
    // Guards the loop below, which would pass without checking anything if the table were empty.
    ASSERT_GT(symbols.size(), 100u);
    for (const auto& [code, symbol] : symbols) {
        std::u32string characters;
        for (std::size_t i = 0; i < symbol.size();) {
            const auto b = static_cast<unsigned char>(symbol[i]);
            // The lead byte of a UTF-8 sequence tells its length. For the euro sign, bytes E2 82
            // AC, n is 3 and the mask 0xFF >> 4 keeps 2. Adding six bits from each following byte
            // gives 0x82 and then 0x20AC.
            const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
            for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(symbol[i + k]) & 0x3F);
            characters += c;
            i += n;
        }
        for (char32_t c : characters)
            EXPECT_TRUE(platform::TextCache::FontsDraw(c)) << code << " " << symbol << " U+" << std::hex << int(c);
    }
    // Goes through the regions as well, since a currency code could be listed there and still lack
    // an entry in the table.
    for (const auto& region : icu.SpecificCultureRegions())
        EXPECT_FALSE(CurrencyCodeMapper::GetSymbol(region.isoCurrencyCode).empty()) << region.isoCurrencyCode;
    // A check that allows only ASCII, put in after symbols were already looked up, so it must take
    // effect on later calls. The euro sign fails it and falls back to its code, while the dollar
    // sign, 0x24, still passes.
    CurrencyCodeMapper::InstallGlyphCheck([](char32_t c) { return c < 0x80; });
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("EUR"), "EUR");
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("USD"), "$");
}

TEST(IcuLocaleData, ListsOnlyCulturesWithARegionAndItsCurrency) {
    const auto regions = platform::IcuLocaleData().SpecificCultureRegions();
    ASSERT_GT(regions.size(), 100u);
    for (const auto& r : regions) {
        // ICU joins language and region with an underscore, as in en_US, so a name without one is
        // a language alone.
        EXPECT_NE(r.culture.find('_'), std::string::npos) << r.culture;
        // ISO 4217 codes have three letters. An empty string here would mean a region whose
        // currency is unknown.
        EXPECT_EQ(r.isoCurrencyCode.size(), 3u) << r.culture;
    }
}

}  // namespace
