/*
 * The ICU locale data is tested in two ways: through CurrencyCodeMapper, which turns a currency
 * code into a symbol with the data installed, and directly, through its list of regions.
 */
#include <gtest/gtest.h>

#include "../CaseName.h"
#include "platform/IcuLocaleData.h"
#include "services/CurrencyCodeMapper.h"

namespace {

using Scripts::Shop::CurrencyCodeMapper;

class CurrencyCodeMapperTest : public ::testing::Test {
protected:
    // The mapper gets the address of the data, so the object must live for as long as symbols are
    // looked up. TearDown takes it out again, so that no later test meets it.
    void Use(const engine::LocaleData& data) { CurrencyCodeMapper::InstallLocaleData(&data); }
    void TearDown() override { CurrencyCodeMapper::InstallLocaleData(nullptr); }
};

struct SymbolCase {
    const char* name;
    const char* code;
    const char* symbol;
};
using brontavo::test::operator<<;

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class IcuSymbols : public CurrencyCodeMapperTest, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(IcuSymbols, FromIcusLocaleOrder) {
    platform::IcuLocaleData icu;
    Use(icu);
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol(GetParam().code), GetParam().symbol);
}

INSTANTIATE_TEST_SUITE_P(CurrencyCodeMapper, IcuSymbols,
                         ::testing::Values(SymbolCase{"euro", "EUR", "€"}, SymbolCase{"dollar", "USD", "$"},
                                           SymbolCase{"pound", "GBP", "£"},
                                           // The test currency: no region uses it.
                                           SymbolCase{"a code no region uses", "XTS", "XTS"},
                                           SymbolCase{"not a code at all", "ABCD", "ABCD"}),
                         brontavo::test::CaseName{});

TEST(IcuLocaleData, ListsOnlyCulturesWithARegionAndItsCurrency) {
    const auto regions = platform::IcuLocaleData().SpecificCultureRegions();
    // Stops an empty or tiny list from passing the loop below unchecked.
    ASSERT_GT(regions.size(), 100u);
    for (const auto& r : regions) {
        EXPECT_NE(r.culture.find('_'), std::string::npos) << r.culture;
        EXPECT_EQ(r.isoCurrencyCode.size(), 3u) << r.culture;
    }
}

}  // namespace
