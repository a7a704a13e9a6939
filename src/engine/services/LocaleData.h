#pragma once
#include <string>
#include <vector>

namespace engine {

// The currency of one specific culture's region, as the platform's locale data knows it.
struct RegionCurrency {
    std::string culture;          // "de_DE"
    std::string isoCurrencyCode;  // "EUR"
    std::string currencySymbol;   // "€", in the culture's own writing
};

// The platform's locale data (ICU on the desktop).
class LocaleData {
public:
    virtual ~LocaleData() = default;
    // Every specific culture (one with a region) in the platform's own order.
    [[nodiscard]] virtual std::vector<RegionCurrency> SpecificCultureRegions() const = 0;
};

}  // namespace engine
