/*
 * Checks how a currency code becomes a symbol and how a store price becomes a shop label. The
 * tests install a hand-made region list in place of real locale data, then ask the mapper directly
 * or through ShopItem::PriceText. The installed data is shared static state, so the fixture
 * removes it after each test.
 */
#include <gtest/gtest.h>

#include "../CaseName.h"
#include "engine/services/LocaleData.h"
#include "services/CurrencyCodeMapper.h"
#include "services/ShopItem.h"

namespace {

using Scripts::Shop::CurrencyCodeMapper;
using Scripts::Shop::ShopItem;

// Returns the regions in the order the test wrote them, which matters because the first region
// with a code decides its symbol.
class FakeLocaleData final : public engine::LocaleData {
public:
    std::vector<engine::RegionCurrency> regions;
    [[nodiscard]] std::vector<engine::RegionCurrency> SpecificCultureRegions() const override {
        return regions;
    }
};

// Installs locale data for one test and takes it away again.
class CurrencyCodeMapperTest : public ::testing::Test {
protected:
    // Only the address is handed over, so data must stay alive for as long as the test asks for
    // symbols.
    void Use(const engine::LocaleData& data) { CurrencyCodeMapper::InstallLocaleData(&data); }
    void TearDown() override { CurrencyCodeMapper::InstallLocaleData(nullptr); }
};

TEST_F(CurrencyCodeMapperTest, TheFirstRegionMetForACodeGivesItsSymbol) {
    FakeLocaleData data;
    // EUR and CHF each appear twice with different symbols. The earlier entry wins, so EUR gives
    // "€" and not "€ NL", CHF gives "CHF" and not "Fr.", and four regions leave two codes.
    data.regions = {
        {"fr_CH", "CHF", "CHF"}, {"de_AT", "EUR", "€"}, {"nl_NL", "EUR", "€ NL"}, {"de_CH", "CHF", "Fr."}};
    Use(data);
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("EUR"), "€");
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("CHF"), "CHF");
    EXPECT_EQ(CurrencyCodeMapper::SymbolsByCode().size(), 2u);
}

TEST_F(CurrencyCodeMapperTest, ACodeWithoutSymbolShowsItself) {
    FakeLocaleData data;
    // An empty symbol is treated like a code that no region has: both fall back to the code.
    data.regions = {{"xx_XX", "XXA", ""}};
    Use(data);
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("XXA"), "XXA");
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("QQQ"), "QQQ");
}

TEST_F(CurrencyCodeMapperTest, WithoutLocaleDataEveryCodeShowsItself) {
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("EUR"), "EUR");
}

using brontavo::test::operator<<;

// One price with the expected outcome: ok tells whether the price text can be read, and label is
// empty when it can't.
struct PriceCase {
    const char* name;
    const char* pattern;
    const char* price;
    const char* code;
    bool ok;
    const char* label;
};

class PriceLabels : public CurrencyCodeMapperTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceLabels, TwoDecimalsAndTheSymbol) {
    FakeLocaleData data;
    data.regions = {{"de_DE", "EUR", "€"}, {"en_US", "USD", "$"}};
    Use(data);
    const PriceCase& c = GetParam();
    // Starts as the opposite of what is expected, so the check fails if PriceText leaves the flag
    // untouched.
    bool ok = !c.ok;
    const std::string label = ShopItem::PriceText(c.pattern, c.price, c.code, ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(label, c.label);
}

// The amount is rounded to two decimals and put into the pattern, and the symbol follows the
// finished text. So 0.999 becomes "1.00 €", and "Only {0}!" with 39.99 becomes "Only 39.99! €",
// with the symbol after the exclamation mark.
INSTANTIATE_TEST_SUITE_P(
    ShopItem, PriceLabels,
    ::testing::Values(PriceCase{"store price", "{0}", "1.99", "EUR", true, "1.99 €"},
                      PriceCase{"one decimal gets two", "{0}", "1.5", "USD", true, "1.50 $"},
                      PriceCase{"whole number", "{0}", "20", "EUR", true, "20.00 €"},
                      PriceCase{"rounded to cents", "{0}", "0.999", "EUR", true, "1.00 €"},
                      PriceCase{"pattern around it", "Only {0}!", "39.99", "EUR", true, "Only 39.99! €"},
                      PriceCase{"unknown code shows itself", "{0}", "4.99", "XTS", true, "4.99 XTS"},
                      PriceCase{"a comma is no decimal point", "{0}", "1,99", "EUR", false, ""},
                      PriceCase{"empty price", "{0}", "", "EUR", false, ""}),
    brontavo::test::CaseName{});

}  // namespace
